#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A clip that cannot be read: the message names the file, what is wrong and the byte where it was found.
class AudioClipError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What loading WAV data keeps: the samples, or only the length (a process that never plays sound, such as a
// headless run, then holds no decoded audio).
enum class ClipSamples
{
    Decode,
    LengthOnly
};

// A sound: its name, format and length, and, once loaded, its samples as interleaved signed 16-bit PCM.
// A clip without samples still has a length, so headless players can keep it "playing" for that long.
class AudioClip
{
public:
    // A clip that knows its length but holds no samples.
    AudioClip(std::string name, int sampleRate, int channels, float lengthSeconds);
    // A clip of the given interleaved samples; their count must be a multiple of `channels`.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Reads a RIFF/WAVE file of 8- or 16-bit PCM, mono or stereo. The clip's name is the file name without
    // its extension. Throws AudioClipError naming the file when it is missing, broken or of another format.
    static AudioClip LoadWav(const std::filesystem::path& path);
    // The same from bytes in memory; `source` names them in errors and gives the clip's name (its stem).
    static AudioClip FromWavBytes(std::span<const std::uint8_t> bytes, std::string_view source);
    // Whether LoadWav and FromWavBytes keep the samples (Decode, the default) for the whole process. The
    // file is checked the same either way.
    static void SetLoading(ClipSamples mode);
    static ClipSamples Loading();

    const std::string& Name() const { return m_Name; }
    int SampleRate() const { return m_SampleRate; }
    int Channels() const { return m_Channels; }
    float LengthSeconds() const { return m_LengthSeconds; }
    // Sample frames (one sample per channel each).
    std::int64_t FrameCount() const;
    bool HasSamples() const { return !m_Samples.empty(); }
    const std::vector<std::int16_t>& Samples() const { return m_Samples; }

private:
    std::string m_Name;
    int m_SampleRate = 0;
    int m_Channels = 0;
    float m_LengthSeconds = 0.0f;
    std::vector<std::int16_t> m_Samples;
};

} // namespace engine
