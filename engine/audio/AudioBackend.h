#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

// Names one sound started by AudioBackend::Play. Ids are never reused, so a finished voice's id stays
// finished.
enum class VoiceId : std::uint32_t
{
    None = 0
};

// How a clip is played: once or looping until stopped, at a volume from 0 (silent) to 1 (full).
struct PlayOptions
{
    bool Loop = false;
    float Volume = 1.0f;
};

// The sound device as the engine sees it: effects are voices that overlap freely, music is a separate single
// channel. Everything is called from the main thread; `Update` is called once per frame with the real
// (unscaled) time since the last frame, and a backend tells finished sounds from that, never from its own
// clock.
//
// Effects: `Play` starts a new voice and never cuts off another; its voice plays for the clip's length, or
// until `Stop` when it loops. Calls naming a finished or unknown voice do nothing (IsPlaying says false).
// Music: `PlayMusic` replaces whatever music was playing. `StopAll` stops the effects and leaves the music.
// Volumes are clamped to 0..1. A null clip plays nothing and gives VoiceId::None.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    // For logs and state reports ("null", "sdl").
    virtual std::string_view Name() const = 0;

    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, PlayOptions options = {}) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;

    virtual void PlayMusic(std::shared_ptr<const AudioClip> clip, PlayOptions options = {}) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;
    // The clip last given to PlayMusic while it is playing; null otherwise.
    virtual const AudioClip* MusicClip() const = 0;

    virtual void Update(float realDeltaSeconds) = 0;

protected:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
};

} // namespace engine
