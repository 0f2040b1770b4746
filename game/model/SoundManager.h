#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonMono.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The persistent player of the background music and of every one-shot sound effect, by clip name under
// "Audio/". It keeps the player's sound and music switches (stored, and mirrored into SetModel), one looping
// music player and a pool of effect players that grows whenever all of them are busy.
class SoundManager : public SingletonMono<SoundManager>
{
public:
    static constexpr const char* TypeName = "SoundManager";
    // The resource folder of every clip name.
    static constexpr std::string_view ResDir = "Audio/";
    static constexpr std::string_view kSoundKey = "SOUND";
    static constexpr std::string_view kMusicKey = "MUSIC";
    static constexpr float kMusicVolume = 0.75f;
    // The name of each pooled effect player's object.
    static constexpr const char* kSoundPlayerName = "Sound_";

    // The game reaches it through Instance(); the public constructor is for the component registry.
    SoundManager() = default;

    // Sound effects on; setting it stores it and sets SetModel's SoundMute to the same value.
    bool Sound() const { return m_Sound; }
    void SetSound(bool on);
    // Music on; setting it stores it, sets SetModel's MusicMute, and turning it off stops the music at once.
    // Turning it on starts nothing until the next PlayBGM.
    bool Music() const { return m_Music; }
    void SetMusic(bool on);

    // Plays the effect once on a free pooled player (a new one when all are busy); nothing with sound off.
    // A missing clip is logged and plays nothing.
    void PlayAudio(std::string_view name);
    // With sound on, stops every pooled player.
    void StopAllAudio();
    // Starts the music `name` unless it is already the music player's clip; nothing with music off.
    void PlayBGM(std::string_view name);
    // Takes the clip away from the music player and stops it.
    void StopBGM();

    engine::AudioSource& MusicAudioCSource() const { return *m_MusicAudioCSource; }
    const std::vector<engine::Ref<engine::AudioSource>>& SoundAudioSourcePool() const
    {
        return m_SoundAudioSourcePool;
    }

protected:
    void Awake() override;

private:
    // The clip ResDir + name through ResManager; null (and a logged error) when there is none.
    std::shared_ptr<const engine::AudioClip> LoadClip(std::string_view name) const;
    engine::AudioSource& FreeSoundPlayer();

    bool m_Sound = true;
    bool m_Music = true;
    engine::Ref<engine::AudioSource> m_MusicAudioCSource;
    std::vector<engine::Ref<engine::AudioSource>> m_SoundAudioSourcePool;
    // The path of the clip being loaded, kept so that a shot's sound does not build a new string.
    mutable std::string m_ClipPath;
};

} // namespace game
