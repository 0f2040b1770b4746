#include "game/model/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/model/ResManager.h"
#include "game/model/SetModel.h"
#include "game/model/StoredValues.h"

#include <string>

namespace game {

namespace {

engine::AudioSource& AddPlayer(engine::GameObject& object)
{
    auto& player = object.AddComponent<engine::AudioSource>();
    player.SetPlayOnAwake(false);
    return player;
}

} // namespace

void SoundManager::Awake()
{
    m_Sound = StoredValues::GetBool(kSoundKey, true);
    m_Music = StoredValues::GetBool(kMusicKey, true);
    engine::AudioSource& music = AddPlayer(gameObject());
    music.SetLoop(true);
    music.SetVolume(kMusicVolume);
    m_MusicAudioCSource = music;
}

void SoundManager::SetSound(bool on)
{
    m_Sound = on;
    StoredValues::SetBool(kSoundKey, on);
    SetModel::Instance().SetSoundMute(on);
}

void SoundManager::SetMusic(bool on)
{
    m_Music = on;
    StoredValues::SetBool(kMusicKey, on);
    SetModel::Instance().SetMusicMute(on);
    if (!on) {
        StopBGM();
    }
}

void SoundManager::PlayAudio(std::string_view name)
{
    if (!m_Sound) {
        return;
    }
    auto clip = LoadClip(name);
    if (!clip) {
        return;
    }
    engine::AudioSource& player = FreeSoundPlayer();
    player.SetClip(std::move(clip));
    player.SetLoop(false);
    player.SetVolume(1.0f);
    player.Play();
}

void SoundManager::StopAllAudio()
{
    if (!m_Sound) {
        return;
    }
    for (const auto& player : m_SoundAudioSourcePool) {
        if (engine::AudioSource* source = player.TryGet()) {
            source->Stop();
        }
    }
}

void SoundManager::PlayBGM(std::string_view name)
{
    if (!m_Music) {
        return;
    }
    auto clip = LoadClip(name);
    engine::AudioSource& music = *m_MusicAudioCSource;
    if (music.Clip() && music.Clip()->Name() == name) {
        return;
    }
    if (clip) {
        music.SetClip(std::move(clip));
    }
    music.Play();
}

void SoundManager::StopBGM()
{
    engine::AudioSource& music = *m_MusicAudioCSource;
    music.SetClip(nullptr);
    music.Stop();
}

std::shared_ptr<const engine::AudioClip> SoundManager::LoadClip(std::string_view name) const
{
    m_ClipPath.assign(ResDir);
    m_ClipPath.append(name);
    auto clip = ResManager::Instance().LoadPrefab<engine::AudioClip>(m_ClipPath);
    if (!clip) {
        engine::Log::Error(m_ClipPath + "路径存在错误");
    }
    return clip;
}

engine::AudioSource& SoundManager::FreeSoundPlayer()
{
    for (const auto& player : m_SoundAudioSourcePool) {
        if (engine::AudioSource* source = player.TryGet(); source != nullptr && !source->IsPlaying()) {
            return *source;
        }
    }
    engine::GameObject& object = engine::GameObject::Create(kSoundPlayerName, transform());
    engine::AudioSource& created = AddPlayer(object);
    m_SoundAudioSourcePool.emplace_back(created);
    return created;
}

} // namespace game
