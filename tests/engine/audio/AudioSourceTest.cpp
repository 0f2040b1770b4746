#include "engine/audio/AudioSource.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Clip(const char* name, float seconds)
{
    return std::make_shared<const AudioClip>(name, 22050, 1, seconds);
}

// A headless run whose frames also move the audio on, as the platform does, with the null backend in place.
class AudioSourceTest : public ::testing::Test
{
protected:
    AudioSourceTest()
    {
        auto backend = std::make_unique<NullAudioBackend>();
        m_Backend = backend.get();
        Audio::Install(std::move(backend));
        m_Hook = m_Run->PhaseHooks(FramePhase::Render).Add([] {
            Audio::Backend().Update(static_cast<float>(testing_support::TestRuntime::kStep));
        });
    }
    ~AudioSourceTest() override
    {
        m_Run->PhaseHooks(FramePhase::Render).Remove(m_Hook);
        Audio::Install(nullptr);
        Resources::Reset();
    }

    AudioSource& NewSource(const char* name = "Sound_")
    {
        AudioSource& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        return source;
    }

    testing_support::TestRuntime m_Run;
    NullAudioBackend* m_Backend = nullptr;
    int m_Hook = 0;
};

TEST_F(AudioSourceTest, PlaySoundsForTheClipLengthOrUntilStoppedWhenLooping)
{
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        AudioSource& source = NewSource();
        source.SetClip(Clip("ui_win", 0.5f));
        source.SetLoop(loop);
        EXPECT_FALSE(source.IsPlaying());
        source.Play();
        m_Run.RunFor(0.4);
        EXPECT_TRUE(source.IsPlaying());
        m_Run.RunFor(0.2);
        EXPECT_EQ(source.IsPlaying(), loop);
        m_Run.RunFor(2.0);
        EXPECT_EQ(source.IsPlaying(), loop);
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndPlayRestartsOnlyItsOwnSound)
{
    AudioSource& source = NewSource();
    source.SetClip(Clip("BGM_01", 1.0f));
    source.Play();
    source.PlayOneShot(Clip("ui_coin", 0.5f));
    source.PlayOneShot(Clip("ui_coin", 0.5f));
    EXPECT_EQ(m_Backend->PlayingVoiceCount(), 3);

    m_Run.RunFor(0.25);
    source.Play();
    EXPECT_EQ(m_Backend->PlayingVoiceCount(), 3) << "Play restarts its clip and leaves the one-shots";
    m_Run.RunFor(0.3);
    EXPECT_EQ(m_Backend->PlayingVoiceCount(), 1);
    EXPECT_TRUE(source.IsPlaying());
    m_Run.RunFor(0.75);
    EXPECT_FALSE(source.IsPlaying()) << "the restarted clip ends a second after the restart";

    source.PlayOneShot(Clip("ui_merge", 1.0f));
    EXPECT_TRUE(source.IsPlaying()) << "a one-shot alone counts as playing";
    source.Stop();
    EXPECT_EQ(m_Backend->PlayingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachSoundsAlreadyPlaying)
{
    AudioSource& source = NewSource();
    source.SetVolume(0.5f);
    source.SetClip(Clip("login", 2.0f));
    source.Play();
    const VoiceId played = m_Backend->LastVoice();
    source.PlayOneShot(Clip("ui_button", 2.0f), 0.5f);
    const VoiceId shot = m_Backend->LastVoice();
    const auto volumes = [&] {
        std::vector<float> all;
        for (const VoiceId id : {played, shot}) {
            all.push_back(m_Backend->VoiceVolume(id).value_or(-1.0f));
        }
        return all;
    };
    EXPECT_EQ(volumes(), (std::vector<float>{0.5f, 0.25f}));

    source.SetMute(true);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(source.IsPlaying()) << "muted sounds go on";
    source.SetVolume(3.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
    source.SetMute(false);
    EXPECT_EQ(volumes(), (std::vector<float>{1.0f, 0.5f}));
}

TEST_F(AudioSourceTest, NewClipStopsThePlayedSoundButNotTheOneShots)
{
    AudioSource& source = NewSource();
    const auto music = Clip("BGM_01", 5.0f);
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(Clip("vo_go", 5.0f));
    source.SetClip(music);
    EXPECT_EQ(m_Backend->PlayingVoiceCount(), 2) << "the same clip again changes nothing";
    source.SetClip(Clip("BGM_02", 5.0f));
    EXPECT_EQ(m_Backend->PlayingVoiceCount(), 1);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, InactiveSourceRefusesToPlayAndDisablingStopsIt)
{
    AudioSource& source = NewSource("Muted");
    source.SetClip(Clip("ui_lose", 5.0f));
    source.Play();
    source.PlayOneShot(Clip("ui_broken", 5.0f));
    source.gameObject().SetActive(false);
    EXPECT_EQ(m_Backend->PlayingVoiceCount(), 0);

    LogCapture log;
    source.Play();
    source.PlayOneShot(Clip("ui_broken", 5.0f));
    EXPECT_EQ(m_Backend->PlayingVoiceCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource 'Muted': Play was called while"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource 'Muted': PlayOneShot was called while"));

    source.gameObject().SetActive(true);
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot was called without a clip"));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SoundFromAnEarlierBackendDoesNotReachTheNewOne)
{
    AudioSource& source = NewSource();
    source.SetClip(Clip("BGM_01", 5.0f));
    source.Play();
    auto fresh = std::make_unique<NullAudioBackend>();
    NullAudioBackend& backend = *fresh;
    Audio::Install(std::move(fresh));

    const VoiceId other = backend.Play(Clip("ui_coin", 5.0f));
    EXPECT_FALSE(source.IsPlaying()) << "its sound went with the old backend";
    source.Stop();
    EXPECT_TRUE(backend.IsPlaying(other)) << "stopping the source leaves sounds it never started";
}

// A mono 16-bit WAV of `frames` silent samples at 22050 Hz.
std::string SilentWav(std::uint32_t frames)
{
    const std::uint32_t data = frames * 2;
    std::string bytes = "RIFF....WAVEfmt ";
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
        }
    };
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(data, 4);
    bytes.append(data, '\0');
    bytes.replace(4, 4,
                  std::string{static_cast<char>((bytes.size() - 8) & 0xFF),
                              static_cast<char>((bytes.size() - 8) >> 8 & 0xFF), 0, 0});
    return bytes;
}

TEST_F(AudioSourceTest, PrefabSetsTheFieldsAndAnActiveCopyPlaysItsClipOnAwake)
{
    RegisterEngineComponents();
    Resources::AddMemoryFile("Resources/Audio/BGM_01.wav", SilentWav(11025));
    const auto prefab = Prefab::Parse(R"({"name": "Music", "components": [{"type": "AudioSource",
        "m_Clip": {"asset": "Audio/BGM_01"}, "m_Volume": 0.75, "m_Loop": true, "m_PlayOnAwake": true}]})",
                                      "Music.json");
    Ref<GameObject> music = Instantiate(prefab);
    AudioSource& source = *music->GetComponent<AudioSource>();
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_EQ(source.Clip()->Name(), "BGM_01");
    EXPECT_FLOAT_EQ(source.Clip()->LengthSeconds(), 0.5f);
    EXPECT_EQ(source.Volume(), 0.75f);
    EXPECT_TRUE(source.Loop());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(m_Backend->VoiceVolume(m_Backend->LastVoice()), 0.75f);

    m_Run.RunFor(2.0);
    EXPECT_TRUE(source.IsPlaying());
    music->SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    music->SetActive(true);
    EXPECT_TRUE(source.IsPlaying()) << "enabled again, it plays on awake again";
}

} // namespace
