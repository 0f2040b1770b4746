#pragma once

#include "engine/audio/AudioBackend.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

// An audio backend that makes no sound: each voice counts as playing for its clip's length (looping ones
// until stopped), measured by the time given to Update. Headless runs and tests see real "is playing"
// behaviour.
class NullAudioBackend final : public AudioBackend
{
public:
    NullAudioBackend() = default;

    std::string_view Name() const override { return "null"; }

    VoiceId Play(std::shared_ptr<const AudioClip> clip, PlayOptions options = {}) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    void PlayMusic(std::shared_ptr<const AudioClip> clip, PlayOptions options = {}) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override { return m_Music.has_value(); }
    const AudioClip* MusicClip() const override;

    void Update(float realDeltaSeconds) override;

    // What tests look at: the clip and volume of a playing voice (null / nothing when it is not playing).
    const AudioClip* VoiceClip(VoiceId voice) const;
    std::optional<float> VoiceVolume(VoiceId voice) const;
    std::optional<float> MusicVolume() const;
    int PlayingVoiceCount() const { return static_cast<int>(m_Voices.size()); }
    // The id the last Play of this backend gave out (None before the first).
    VoiceId LastVoice() const { return m_LastVoice; }

private:
    struct Voice
    {
        std::shared_ptr<const AudioClip> Clip;
        PlayOptions Options;
        double Position = 0.0;
    };

    static std::optional<Voice> Start(std::shared_ptr<const AudioClip> clip, PlayOptions options);
    // Moves the voice on by `seconds`; false once it has reached the end of a clip that does not loop.
    static bool Advance(Voice& voice, double seconds);

    using VoiceMap = std::unordered_map<std::uint32_t, Voice>;
    // Drops the voice (and its clip) and keeps its node for the next Play, so a shot's sound does not
    // allocate.
    VoiceMap::iterator EraseVoice(VoiceMap::iterator voice);

    VoiceMap m_Voices;
    std::vector<VoiceMap::node_type> m_SpareVoices;
    std::optional<Voice> m_Music;
    VoiceId m_LastVoice = VoiceId::None;
    // Shared by every backend, so an id kept from a backend that was replaced never names a new voice.
    static inline std::uint32_t s_LastId = 0;
};

} // namespace engine
