#include "engine/audio/AudioClip.h"

#include "engine/system/FileRead.h"

#include <cassert>
#include <cstring>
#include <optional>

namespace engine {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr std::size_t ChunkHeaderSize = 8;

struct WavFormat
{
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    int BlockAlign = 0;
};

struct ByteRange
{
    std::size_t Offset = 0;
    std::size_t Size = 0;
};

// Walks the chunks of a RIFF/WAVE image and turns its PCM data into a clip; every failure names the source
// and the byte offset where the problem lies.
class WavReader
{
public:
    WavReader(std::span<const std::uint8_t> bytes, std::string_view source) : m_Bytes(bytes), m_Source(source)
    {
    }

    AudioClip Read(std::string name) const;

private:
    [[noreturn]] void Fail(std::size_t offset, const std::string& what) const;
    std::uint16_t U16(std::size_t offset) const
    {
        return static_cast<std::uint16_t>(m_Bytes[offset] | m_Bytes[offset + 1] << 8);
    }
    std::uint32_t U32(std::size_t offset) const
    {
        return static_cast<std::uint32_t>(U16(offset)) | static_cast<std::uint32_t>(U16(offset + 2)) << 16;
    }
    std::string_view Tag(std::size_t offset) const
    {
        return {reinterpret_cast<const char*>(m_Bytes.data() + offset), 4};
    }

    void CheckRiffHeader() const;
    WavFormat ReadFormat(ByteRange chunk) const;
    void CheckFormatTag(ByteRange chunk) const;
    void CheckWholeFrames(const WavFormat& format, ByteRange data) const;
    std::vector<std::int16_t> ReadSamples(const WavFormat& format, ByteRange data) const;

    std::span<const std::uint8_t> m_Bytes;
    std::string_view m_Source;
};

void WavReader::Fail(std::size_t offset, const std::string& what) const
{
    throw AudioClipError(std::string(m_Source) + ": " + what + " (at byte " + std::to_string(offset) + ")");
}

void WavReader::CheckRiffHeader() const
{
    if (m_Bytes.size() < 12) {
        Fail(0, "too short for a RIFF/WAVE header: " + std::to_string(m_Bytes.size()) + " bytes");
    }
    if (Tag(0) != "RIFF") {
        Fail(0, "not a RIFF file (expected \"RIFF\")");
    }
    if (Tag(8) != "WAVE") {
        Fail(8, "not a WAVE file (expected \"WAVE\")");
    }
}

void WavReader::CheckFormatTag(ByteRange chunk) const
{
    std::uint16_t tag = U16(chunk.Offset);
    if (tag == FormatExtensible && chunk.Size >= 40) {
        // The sub-format GUID starts with the plain format tag.
        tag = U16(chunk.Offset + 24);
    }
    if (tag == FormatFloat) {
        Fail(chunk.Offset, "floating-point samples are not supported (only 8- and 16-bit PCM)");
    }
    if (tag != FormatPcm) {
        Fail(chunk.Offset, "format tag " + std::to_string(tag) + " is not supported (only PCM, tag 1)");
    }
}

WavFormat WavReader::ReadFormat(ByteRange chunk) const
{
    if (chunk.Size < 16) {
        Fail(chunk.Offset,
             "\"fmt \" chunk has " + std::to_string(chunk.Size) + " bytes, expected at least 16");
    }
    CheckFormatTag(chunk);
    WavFormat format{U16(chunk.Offset + 2), static_cast<int>(U32(chunk.Offset + 4)), U16(chunk.Offset + 14),
                     U16(chunk.Offset + 12)};
    if (format.Channels != 1 && format.Channels != 2) {
        Fail(chunk.Offset + 2,
             std::to_string(format.Channels) + " channels are not supported (only mono and stereo)");
    }
    if (format.SampleRate <= 0) {
        Fail(chunk.Offset + 4, "sample rate " + std::to_string(U32(chunk.Offset + 4)) + " is not valid");
    }
    if (format.BitsPerSample != 8 && format.BitsPerSample != 16) {
        Fail(chunk.Offset + 14,
             std::to_string(format.BitsPerSample) + "-bit samples are not supported (only 8 and 16)");
    }
    if (format.BlockAlign != format.Channels * format.BitsPerSample / 8) {
        Fail(chunk.Offset + 12, "block align " + std::to_string(format.BlockAlign) + " does not match " +
                                    std::to_string(format.Channels) + " channels of " +
                                    std::to_string(format.BitsPerSample) + " bits");
    }
    return format;
}

void WavReader::CheckWholeFrames(const WavFormat& format, ByteRange data) const
{
    if (data.Size % static_cast<std::size_t>(format.BlockAlign) != 0) {
        Fail(data.Offset, "data size " + std::to_string(data.Size) + " is not a whole number of " +
                              std::to_string(format.BlockAlign) + "-byte frames");
    }
}

std::vector<std::int16_t> WavReader::ReadSamples(const WavFormat& format, ByteRange data) const
{
    std::vector<std::int16_t> samples;
    if (format.BitsPerSample == 8) {
        samples.reserve(data.Size);
        for (std::size_t i = 0; i < data.Size; ++i) {
            // 8-bit PCM is unsigned around 128.
            samples.push_back(static_cast<std::int16_t>((m_Bytes[data.Offset + i] - 128) * 256));
        }
        return samples;
    }
    samples.reserve(data.Size / 2);
    for (std::size_t i = 0; i < data.Size; i += 2) {
        samples.push_back(static_cast<std::int16_t>(U16(data.Offset + i)));
    }
    return samples;
}

AudioClip WavReader::Read(std::string name) const
{
    CheckRiffHeader();
    std::optional<WavFormat> format;
    std::optional<ByteRange> data;
    std::size_t offset = 12;
    while (offset + ChunkHeaderSize <= m_Bytes.size() && !(format && data)) {
        const std::string_view tag = Tag(offset);
        const ByteRange body{offset + ChunkHeaderSize, U32(offset + 4)};
        const std::size_t remaining = m_Bytes.size() - body.Offset;
        if (body.Size > remaining) {
            Fail(offset, std::string("\"").append(tag) + "\" chunk declares " + std::to_string(body.Size) +
                             " bytes but only " + std::to_string(remaining) + " remain (truncated file)");
        }
        if (tag == "fmt ") {
            format = ReadFormat(body);
        } else if (tag == "data") {
            data = body;
        }
        // Chunks are padded to an even size.
        offset = body.Offset + body.Size + (body.Size & 1);
    }
    if (!format) {
        Fail(offset, "no \"fmt \" chunk");
    }
    if (!data) {
        Fail(offset, "no \"data\" chunk");
    }
    CheckWholeFrames(*format, *data);
    if (AudioClip::Loading() == ClipSamples::LengthOnly) {
        const double frames = static_cast<double>(data->Size / static_cast<std::size_t>(format->BlockAlign));
        return AudioClip(std::move(name), format->SampleRate, format->Channels,
                         static_cast<float>(frames / format->SampleRate));
    }
    return AudioClip(std::move(name), format->SampleRate, format->Channels, ReadSamples(*format, *data));
}

ClipSamples& LoadingMode()
{
    static ClipSamples mode = ClipSamples::Decode;
    return mode;
}

} // namespace

void AudioClip::SetLoading(ClipSamples mode)
{
    LoadingMode() = mode;
}

ClipSamples AudioClip::Loading()
{
    return LoadingMode();
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, float lengthSeconds)
    : m_Name(std::move(name)), m_SampleRate(sampleRate), m_Channels(channels), m_LengthSeconds(lengthSeconds)
{
    assert(sampleRate > 0 && channels > 0 && lengthSeconds >= 0.0f);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : m_Name(std::move(name)), m_SampleRate(sampleRate), m_Channels(channels), m_Samples(std::move(samples))
{
    assert(sampleRate > 0 && channels > 0 && m_Samples.size() % static_cast<std::size_t>(channels) == 0);
    m_LengthSeconds = static_cast<float>(static_cast<double>(FrameCount()) / sampleRate);
}

std::int64_t AudioClip::FrameCount() const
{
    if (HasSamples()) {
        return static_cast<std::int64_t>(m_Samples.size()) / m_Channels;
    }
    return static_cast<std::int64_t>(static_cast<double>(m_LengthSeconds) * m_SampleRate + 0.5);
}

AudioClip AudioClip::LoadWav(const std::filesystem::path& path)
{
    std::string bytes;
    try {
        bytes = ReadFile(path, "sound file");
    } catch (const FileReadError& error) {
        throw AudioClipError(error.what());
    }
    return FromWavBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                        path.string());
}

AudioClip AudioClip::FromWavBytes(std::span<const std::uint8_t> bytes, std::string_view source)
{
    return WavReader(bytes, source).Read(std::filesystem::path(source).stem().string());
}

} // namespace engine
