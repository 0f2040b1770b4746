#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// What the SDL audio device is opened with.
struct SdlAudioConfig
{
    int Frequency = 44100;
    // Effects that can sound at once; a voice beyond them keeps its time silently.
    int EffectChannels = 32;
    // Sample frames the device asks for at a time (latency against underruns).
    int BufferFrames = 1024;
};

// The sound device through SDL_mixer: each effect voice gets a mixer channel of its own, the music a channel
// set apart, and clips are converted once to the device's format and kept while they may sound. Whether a
// voice is playing comes from the frame times given to Update, exactly as in NullAudioBackend, so the game
// sees the same "is playing" with a device, with SDL's dummy driver, or with no device at all (then
// nothing is heard). Main thread only.
class SdlAudioBackend final : public AudioBackend
{
public:
    explicit SdlAudioBackend(SdlAudioConfig config = {});
    ~SdlAudioBackend() override;

    std::string_view Name() const override { return "sdl"; }
    // Whether a device was opened; without one the backend keeps time silently.
    bool HasDevice() const { return m_Device != nullptr; }
    // What was opened ("SDL_mixer on 'pulseaudio' at 48000 Hz ..."), or why nothing was.
    const std::string& Description() const { return m_Description; }

    VoiceId Play(std::shared_ptr<const AudioClip> clip, PlayOptions options = {}) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override { return m_Timing.IsPlaying(voice); }
    void StopAll() override;

    void PlayMusic(std::shared_ptr<const AudioClip> clip, PlayOptions options = {}) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override { return m_Timing.IsMusicPlaying(); }
    const AudioClip* MusicClip() const override { return m_Timing.MusicClip(); }

    void Update(float realDeltaSeconds) override;

    // What tests look at: the mixer channel of a playing voice (-1 for none, 0 is the music's), how many
    // channels the mixer is sounding right now, the bytes a clip became in the device's format (0 when it
    // was not loaded into the mixer), and how many of them are a copy (0 when the mixer reads the clip's own
    // samples, which are already in that format).
    int ChannelOf(VoiceId voice) const;
    int SoundingChannelCount() const;
    std::size_t ConvertedBytes(const AudioClip& clip) const;
    std::size_t CopiedBytes(const AudioClip& clip) const;

private:
    struct Device;

    int FreeChannel() const;
    void ReleaseFinishedVoices();

    SdlAudioConfig m_Config;
    std::unique_ptr<Device> m_Device;
    std::string m_Description;
    NullAudioBackend m_Timing;
    // Voices that sound on a mixer channel.
    std::unordered_map<std::uint32_t, int> m_Channels;
    // SDL's audio is up without a device (the device, when there is one, quits it when it closes).
    bool m_AudioStarted = false;
    int m_UpdatesSinceSweep = 0;
    bool m_ToldChannelsFull = false;
};

// Opens the sound device and makes it the current backend; logs what it opened. Returns false when no
// device could be opened, in which case the installed backend keeps time silently.
bool InstallSdlAudio(SdlAudioConfig config = {});

} // namespace engine
