/*
 * Drives the sound manager against a backend that keeps time and notes each clip started on it.
 * PlayAudio and PlayBGM fetch clips under "Audio/" through the resource cache; effects go to a
 * pool of players and music to a player of its own, and both reach the backend's Play, so
 * m_Started holds them in one sequence. Sounds end only as a test runs frames, which puts each end
 * at a known moment. The store, backend, resources and cached models are global, so the fixture
 * installs them before a test and clears or restores them after it.
 */
#include "game/model/SoundManager.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/model/ResManager.h"
#include "game/model/SetModel.h"
#include "support/TestRuntime.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::PlayerPrefs;
using game::SoundManager;

namespace {

// A mono 16-bit WAV of silence at 8000 Hz, `seconds` long.
std::string SilentWav(double seconds)
{
    // The cast drops part samples before the doubling, so the size stays even: 0.5 s gives 4000
    // samples and 8000 bytes.
    const auto data = static_cast<std::uint32_t>(seconds * 8000) * 2;
    std::string bytes;
    // Writes the lowest bytes of the value first: 16000 in two bytes becomes 0x80, 0x3E.
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
        }
    };
    bytes += "RIFF";
    // The RIFF size does not count its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    put(36 + data, 4);
    bytes += "WAVEfmt ";
    // In order: format block size, PCM, one channel, sample rate, bytes per second (8000 * 2),
    // bytes per sample, bits per sample. Another sample rate must be changed here twice and in the
    // data size above.
    for (const auto& [value, size] :
         {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {8000u, 4}, {16000u, 4}, {2u, 2}, {16u, 2}}) {
        put(value, size);
    }
    bytes += "data";
    put(data, 4);
    bytes.append(data, '\0');
    return bytes;
}

// One sound started on the device.
struct Started
{
    // The clip's own name, without its folder: "Audio/ui_coin" is recorded as "ui_coin".
    std::string m_Clip;
    bool m_Loop = false;
    float m_Volume = 0.0f;
};

// The null backend's timing, with a record of every sound started on it.
class RecordingBackend final : public engine::AudioBackend
{
public:
    std::string_view Name() const override { return "recording"; }
    engine::VoiceId Play(std::shared_ptr<const AudioClip> clip, engine::PlayOptions options = {}) override
    {
        // The name has to be read before the clip is moved on; a null clip is passed along but not
        // recorded.
        if (clip) {
            m_Started.push_back({clip->Name(), options.Loop, options.Volume});
        }
        return m_Null.Play(std::move(clip), options);
    }
    void Stop(engine::VoiceId voice) override { m_Null.Stop(voice); }
    void SetVolume(engine::VoiceId voice, float volume) override { m_Null.SetVolume(voice, volume); }
    bool IsPlaying(engine::VoiceId voice) const override { return m_Null.IsPlaying(voice); }
    void StopAll() override { m_Null.StopAll(); }
    // Leaves no record: the manager's music arrives through Play, as a looping voice.
    void PlayMusic(std::shared_ptr<const AudioClip> clip, engine::PlayOptions options = {}) override
    {
        m_Null.PlayMusic(std::move(clip), options);
    }
    void StopMusic() override { m_Null.StopMusic(); }
    void SetMusicVolume(float volume) override { m_Null.SetMusicVolume(volume); }
    bool IsMusicPlaying() const override { return m_Null.IsMusicPlaying(); }
    const AudioClip* MusicClip() const override { return m_Null.MusicClip(); }
    void Update(float realDeltaSeconds) override { m_Null.Update(realDeltaSeconds); }

    int PlayingCount() const { return m_Null.PlayingVoiceCount(); }
    std::vector<Started> m_Started;

private:
    engine::NullAudioBackend m_Null;
};

// A headless run with an empty store, clips of known lengths under "Audio/" and the recording backend moved
// on by every frame, as the platform does.
class SoundManagerTest : public ::testing::Test
{
protected:
    // The store is swapped in the initialiser list because m_PreviousStore is declared before
    // m_Run, so the runtime starts with the empty store in place.
    SoundManagerTest() : m_PreviousStore(PlayerPrefs::Install(std::make_unique<engine::MemoryStore>()))
    {
        auto backend = std::make_unique<RecordingBackend>();
        // Taken before the move. The audio system owns the backend afterwards, so the pointer is
        // good only until the destructor installs another.
        m_Backend = backend.get();
        engine::Audio::Install(std::move(backend));
        // Each frame moves the backend by one step of the run, so the end of a clip follows the
        // time given to RunFor.
        m_Hook = m_Run->PhaseHooks(engine::FramePhase::Render).Add([] {
            engine::Audio::Backend().Update(static_cast<float>(testing_support::TestRuntime::kStep));
        });
        engine::Resources::Reset();
        for (const auto& [name, seconds] : {std::pair{"ui_button", 0.2},
                                            {"ui_coin", 0.5},
                                            {"ui_merge", 0.3},
                                            {"BGM_01", 1.0},
                                            {"BGM_02", 1.0}}) {
            engine::Resources::AddMemoryFile("Resources/Audio/" + std::string(name) + ".wav",
                                             SilentWav(seconds));
        }
        Reset();
    }
    ~SoundManagerTest() override
    {
        // Removed first, so that no frame can call into the audio system through it once the
        // backend is gone.
        m_Run->PhaseHooks(engine::FramePhase::Render).Remove(m_Hook);
        Reset();
        engine::Resources::Reset();
        engine::Audio::Install(nullptr);
        PlayerPrefs::Install(std::move(m_PreviousStore));
    }

    // The sound manager is not among these: it belongs to a game object, and the switches test
    // replaces it by destroying that object.
    static void Reset()
    {
        game::SetModel::ResetInstanceForTests();
        game::ResManager::ResetInstanceForTests();
    }

    // The players of the pool that sound now.
    static std::vector<bool> PoolPlaying()
    {
        // One entry for each player in pool order, so {false, true} means that only the second
        // sounds.
        std::vector<bool> playing;
        for (const auto& player : SoundManager::Instance().SoundAudioSourcePool()) {
            playing.push_back(player->IsPlaying());
        }
        return playing;
    }

    std::unique_ptr<engine::KeyValueStore> m_PreviousStore;
    testing_support::TestRuntime m_Run;
    RecordingBackend* m_Backend = nullptr;
    int m_Hook = 0;
};

} // namespace

TEST_F(SoundManagerTest, SwitchesAreReadStoredAndMirroredIntoTheSettings)
{
    struct Case
    {
        const char* m_Sound;
        const char* m_Music;
        bool m_SoundOn;
        bool m_MusicOn;
    };
    // With nothing stored both switches are on, and an unknown text such as "garbage" also reads
    // as on.
    for (const Case& c : {Case{nullptr, nullptr, true, true}, Case{"false", "true", false, true},
                          Case{"true", "false", true, false}, Case{"garbage", "false", true, false}}) {
        PlayerPrefs::DeleteAll();
        if (c.m_Sound != nullptr) {
            PlayerPrefs::SetString("SOUND", c.m_Sound);
            PlayerPrefs::SetString("MUSIC", c.m_Music);
        }
        // The switches are read when the manager is built, so each case needs a new one. The frame
        // lets the destruction finish before Instance is asked again.
        if (SoundManager::HasInstance()) {
            engine::Object::Destroy(SoundManager::Instance().gameObject());
            m_Run.Frame();
        }
        const SoundManager& manager = SoundManager::Instance();
        EXPECT_EQ(manager.Sound(), c.m_SoundOn) << c.m_Sound;
        EXPECT_EQ(manager.Music(), c.m_MusicOn) << c.m_Music;
    }

    SoundManager& manager = SoundManager::Instance();
    manager.SetSound(false);
    manager.SetMusic(false);
    EXPECT_EQ(PlayerPrefs::GetString("SOUND"), "false");
    EXPECT_EQ(PlayerPrefs::GetString("MUSIC"), "false");
    // Despite their names, SoundMute and MusicMute are true when the sound or music is on.
    EXPECT_FALSE(game::SetModel::Instance().SoundMute());
    EXPECT_FALSE(game::SetModel::Instance().MusicMute());
    manager.SetSound(true);
    EXPECT_EQ(PlayerPrefs::GetString("SOUND"), "true");
    EXPECT_TRUE(game::SetModel::Instance().SoundMute());
    // The two switches are independent: turning sound on leaves music off.
    EXPECT_FALSE(manager.Music());
}

TEST_F(SoundManagerTest, EffectsPlayOnceAtFullVolumeOnPooledPlayersThatGrowOnlyWhenAllAreBusy)
{
    SoundManager& manager = SoundManager::Instance();
    manager.PlayAudio("ui_button");
    manager.PlayAudio("ui_coin");
    manager.PlayAudio("ui_merge");
    // All three start without a frame between them, so no player is free yet and each effect adds
    // one.
    ASSERT_EQ(manager.SoundAudioSourcePool().size(), 3u);
    for (const auto& player : manager.SoundAudioSourcePool()) {
        EXPECT_EQ(player->gameObject().Name(), "Sound_");
        // The players hang below the manager's own transform, so they stay with it across a scene
        // change.
        EXPECT_EQ(player->transform().Parent().TryGet(), &manager.transform());
    }
    ASSERT_EQ(m_Backend->m_Started.size(), 3u);
    EXPECT_EQ(m_Backend->m_Started[1].m_Clip, "ui_coin");
    EXPECT_FALSE(m_Backend->m_Started[1].m_Loop);
    EXPECT_EQ(m_Backend->m_Started[1].m_Volume, 1.0f);

    // Each sounds for its clip's length.
    m_Run.RunFor(0.25);
    // At 0.25 s the button (0.2 s) is over, while the coin (0.5 s) and the merge (0.3 s) still
    // sound.
    EXPECT_EQ(PoolPlaying(), (std::vector<bool>{false, true, true}));
    m_Run.RunFor(0.1);
    // At 0.35 s the merge is over too, which leaves the first and third players free for the next
    // two effects.
    EXPECT_EQ(PoolPlaying(), (std::vector<bool>{false, true, false}));
    manager.PlayAudio("ui_merge");
    manager.PlayAudio("ui_button");
    EXPECT_EQ(PoolPlaying(), (std::vector<bool>{true, true, true}));
    m_Run.RunFor(0.5);
    // The longest remaining sound had 0.3 s to go, so after 0.5 s all three are free and the first
    // in pool order is taken.
    manager.PlayAudio("ui_coin");
    EXPECT_EQ(PoolPlaying(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(manager.SoundAudioSourcePool().size(), 3u);
}

TEST_F(SoundManagerTest, WithSoundOffEffectsNeitherPlayNorStop)
{
    SoundManager& manager = SoundManager::Instance();
    manager.PlayAudio("ui_coin");
    manager.SetSound(false);
    manager.PlayAudio("ui_button");
    manager.StopAllAudio();
    // StopAllAudio does nothing while sound is off, so the coin plays on; to cut effects short,
    // stop them before switching off.
    EXPECT_EQ(PoolPlaying(), std::vector<bool>{true});
    EXPECT_EQ(m_Backend->m_Started.size(), 1u);
    // The switch is checked before the cache: the button's clip was not even loaded.
    EXPECT_EQ(game::ResManager::Instance().ListName(), std::vector<std::string>{"Audio/ui_coin"});

    manager.SetSound(true);
    manager.PlayAudio("ui_button");
    manager.StopAllAudio();
    // No time has passed, so the coin still held the first player and the button needed a second.
    EXPECT_EQ(PoolPlaying(), (std::vector<bool>{false, false}));
}

TEST_F(SoundManagerTest, MissingClipIsLoggedAndPlaysNothing)
{
    SoundManager& manager = SoundManager::Instance();
    engine::LogCapture log;
    manager.PlayAudio("vo_headshot");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Audio/vo_headshot路径存在错误"));
    // The clip is looked up before a player is taken, so a failed request does not grow the pool.
    EXPECT_TRUE(manager.SoundAudioSourcePool().empty());

    log.Clear();
    manager.PlayBGM("BGM_BOSS");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Audio/BGM_BOSS路径存在错误"));
    EXPECT_FALSE(manager.MusicAudioCSource().IsPlaying());
    EXPECT_TRUE(m_Backend->m_Started.empty());
}

TEST_F(SoundManagerTest, MusicLoopsAtThreeQuartersAndIsNotRestartedForTheSameClip)
{
    SoundManager& manager = SoundManager::Instance();
    m_Run.RunFrames(2);
    EXPECT_FALSE(manager.MusicAudioCSource().IsPlaying());
    EXPECT_TRUE(m_Backend->m_Started.empty());

    manager.PlayBGM("BGM_01");
    m_Run.RunFor(0.5);
    manager.PlayBGM("BGM_01");
    m_Run.RunFor(2.0);
    // 2.5 s after the start of a 1 s clip only looping keeps it sounding, and the single record
    // shows that the second request started nothing.
    EXPECT_TRUE(manager.MusicAudioCSource().IsPlaying());
    ASSERT_EQ(m_Backend->m_Started.size(), 1u);
    EXPECT_EQ(m_Backend->m_Started[0].m_Clip, "BGM_01");
    EXPECT_TRUE(m_Backend->m_Started[0].m_Loop);
    EXPECT_EQ(m_Backend->m_Started[0].m_Volume, 0.75f);

    manager.PlayBGM("BGM_02");
    ASSERT_EQ(m_Backend->m_Started.size(), 2u);
    EXPECT_EQ(m_Backend->m_Started[1].m_Clip, "BGM_02");
    // The music player replaced its sound instead of adding one; effects keep to the pool.
    manager.PlayAudio("ui_coin");
    // One music voice and the coin; a BGM_01 left looping would make it 3.
    EXPECT_EQ(m_Backend->PlayingCount(), 2);
}

TEST_F(SoundManagerTest, MusicOffStopsAtOnceAndOnWaitsForTheNextPlayBGM)
{
    SoundManager& manager = SoundManager::Instance();
    manager.PlayBGM("BGM_01");
    manager.SetMusic(false);
    EXPECT_FALSE(manager.MusicAudioCSource().IsPlaying());
    EXPECT_EQ(manager.MusicAudioCSource().Clip(), nullptr);
    manager.PlayBGM("BGM_02");
    EXPECT_FALSE(manager.MusicAudioCSource().IsPlaying());

    manager.SetMusic(true);
    m_Run.RunFrames(2);
    EXPECT_FALSE(manager.MusicAudioCSource().IsPlaying());
    // The same music as before is started again, since stopping took its clip away.
    manager.PlayBGM("BGM_01");
    EXPECT_TRUE(manager.MusicAudioCSource().IsPlaying());
    // Both starts are BGM_01: the BGM_02 requested while music was off was neither played nor kept
    // for later.
    EXPECT_EQ(m_Backend->m_Started.size(), 2u);

    manager.StopBGM();
    EXPECT_FALSE(manager.MusicAudioCSource().IsPlaying());
    // StopBGM leaves the switch alone, so PlayBGM can start music again without SetMusic.
    EXPECT_TRUE(manager.Music());
}

TEST_F(SoundManagerTest, ManagerAndItsPlayersSurviveASceneChange)
{
    m_Run->RegisterSceneBuilder("Next", [](engine::Scene&, const std::string&) {});
    SoundManager& manager = SoundManager::Instance();
    manager.PlayBGM("BGM_01");
    manager.PlayAudio("ui_coin");
    m_Run->LoadScene("Next");
    m_Run.RunFrames(3);
    // Asked first because Instance builds a manager when there is none, which would hide a lost
    // one.
    ASSERT_TRUE(SoundManager::HasInstance());
    EXPECT_EQ(&SoundManager::Instance(), &manager);
    EXPECT_TRUE(manager.MusicAudioCSource().IsPlaying());
    EXPECT_TRUE(manager.SoundAudioSourcePool().front().IsValid());
}
