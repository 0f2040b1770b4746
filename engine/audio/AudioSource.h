#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

#include <memory>
#include <vector>

namespace engine {

// A player of sounds on a scene object, over the current audio backend. `Play` sounds its clip (looping when
// Loop is set) from the start, cutting off only its own earlier Play; `PlayOneShot` adds a sound that
// overlaps everything else. IsPlaying is true while any of its sounds still sounds, for the clip's length
// also headless. Muting silences the sounds without stopping them. The source stops its sounds when it is
// disabled or destroyed, and plays its clip when enabled with PlayOnAwake set. Prefab fields: m_Clip
// ({"asset": "Audio/<name>"}), m_Volume (0..1), m_Loop, m_PlayOnAwake, m_Mute.
class AudioSource final : public Component
{
public:
    AudioSource() = default;

    static void Reflect(TypeBuilder<AudioSource>& builder);

    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }
    // A different clip stops what Play started.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return m_Volume; }
    // Clamped to 0..1; sounds already playing follow.
    void SetVolume(float volume);
    bool Loop() const { return m_Loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_Loop = loop; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);

    // Sounds the clip from its start (nothing without a clip). Refused with a warning while the source is
    // not active and enabled.
    void Play();
    // Sounds `clip` once at Volume times `volumeScale`, beside whatever plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops every sound of this source, one-shots included.
    void Stop();
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice
    {
        VoiceId Id = VoiceId::None;
        float Scale = 1.0f;
    };

    float VolumeOf(const Voice& voice) const;
    bool CanPlay(const char* call) const;
    // Drops the voices that have finished.
    void Forget();

    std::shared_ptr<const AudioClip> m_Clip;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    bool m_Mute = false;
    // What Play started, then the one-shots.
    Voice m_Main;
    std::vector<Voice> m_OneShots;
};

} // namespace engine
