#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& builder)
{
    builder.Field("m_Clip", &AudioSource::m_Clip)
        .Property("m_Volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Field("m_Loop", &AudioSource::m_Loop)
        .Field("m_PlayOnAwake", &AudioSource::m_PlayOnAwake)
        .Field("m_Mute", &AudioSource::m_Mute);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    if (clip == m_Clip) {
        return;
    }
    Audio::Backend().Stop(m_Main.Id);
    m_Main = {};
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend& backend = Audio::Backend();
    backend.SetVolume(m_Main.Id, VolumeOf(m_Main));
    for (const Voice& voice : m_OneShots) {
        backend.SetVolume(voice.Id, VolumeOf(voice));
    }
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    SetVolume(m_Volume);
}

void AudioSource::Play()
{
    if (!CanPlay("Play")) {
        return;
    }
    AudioBackend& backend = Audio::Backend();
    backend.Stop(m_Main.Id);
    m_Main = {};
    if (m_Clip) {
        m_Main.Id = backend.Play(m_Clip, {.Loop = m_Loop, .Volume = VolumeOf(m_Main)});
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    if (!clip) {
        Log::Warning("AudioSource '" + Name() +
                     "': PlayOneShot was called without a clip; pass the clip to play");
        return;
    }
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    Forget();
    Voice voice{VoiceId::None, std::max(0.0f, volumeScale)};
    voice.Id = Audio::Backend().Play(std::move(clip), {.Loop = false, .Volume = VolumeOf(voice)});
    m_OneShots.push_back(voice);
}

void AudioSource::Stop()
{
    AudioBackend& backend = Audio::Backend();
    backend.Stop(m_Main.Id);
    m_Main = {};
    for (const Voice& voice : m_OneShots) {
        backend.Stop(voice.Id);
    }
    m_OneShots.clear();
}

bool AudioSource::IsPlaying() const
{
    const AudioBackend& backend = Audio::Backend();
    return backend.IsPlaying(m_Main.Id) ||
           std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [&](const Voice& voice) { return backend.IsPlaying(voice.Id); });
}

void AudioSource::OnEnable()
{
    if (m_PlayOnAwake && m_Clip) {
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

float AudioSource::VolumeOf(const Voice& voice) const
{
    return m_Mute ? 0.0f : std::clamp(m_Volume * voice.Scale, 0.0f, 1.0f);
}

bool AudioSource::CanPlay(const char* call) const
{
    if (IsActiveAndEnabled()) {
        return true;
    }
    Log::Warning("AudioSource '" + Name() + "': " + call +
                 " was called while the source is disabled or its object inactive; enable it first");
    return false;
}

void AudioSource::Forget()
{
    const AudioBackend& backend = Audio::Backend();
    std::erase_if(m_OneShots, [&](const Voice& voice) { return !backend.IsPlaying(voice.Id); });
}

} // namespace engine
