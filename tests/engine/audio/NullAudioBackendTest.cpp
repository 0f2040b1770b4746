#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/Audio.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

std::shared_ptr<const AudioClip> Clip(const char* name, float seconds)
{
    return std::make_shared<const AudioClip>(name, 44100, 1, seconds);
}

void RunFrames(AudioBackend& backend, int frames, float dt)
{
    for (int i = 0; i < frames; ++i) {
        backend.Update(dt);
    }
}

} // namespace

TEST(NullAudioBackend, VoicePlaysForItsClipLengthAtAnyFrameRate)
{
    for (const int fps : {25, 30, 50, 60, 144}) {
        SCOPED_TRACE(fps);
        NullAudioBackend audio;
        const VoiceId voice = audio.Play(Clip("ui_button", 1.0f));
        EXPECT_TRUE(audio.IsPlaying(voice));
        RunFrames(audio, fps - 1, 1.0f / static_cast<float>(fps));
        EXPECT_TRUE(audio.IsPlaying(voice));
        audio.Update(1.0f / static_cast<float>(fps));
        EXPECT_FALSE(audio.IsPlaying(voice));
        EXPECT_EQ(audio.PlayingVoiceCount(), 0);
    }
}

TEST(NullAudioBackend, VoicesOverlapAndStopOnTheirOwn)
{
    NullAudioBackend audio;
    const VoiceId first = audio.Play(Clip("ui_coin", 1.0f));
    audio.Update(0.5f);
    const VoiceId second = audio.Play(Clip("ui_merge", 1.0f));
    const VoiceId looping = audio.Play(Clip("reload", 0.3f), {.Loop = true});
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.PlayingVoiceCount(), 3);

    audio.Update(0.6f);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
    RunFrames(audio, 100, 0.25f);
    EXPECT_FALSE(audio.IsPlaying(second));
    EXPECT_TRUE(audio.IsPlaying(looping));

    audio.Stop(looping);
    EXPECT_FALSE(audio.IsPlaying(looping));
    // A finished, stopped or never-started voice takes further calls quietly.
    audio.Stop(looping);
    audio.SetVolume(first, 0.5f);
    EXPECT_FALSE(audio.IsPlaying(VoiceId::None));
    EXPECT_EQ(audio.PlayingVoiceCount(), 0);
}

TEST(NullAudioBackend, AnEndedVoiceLetsGoOfItsClipAndAVoicePlayedAfterItIsNew)
{
    NullAudioBackend audio;
    std::weak_ptr<const AudioClip> shot;
    VoiceId ended = VoiceId::None;
    {
        auto clip = Clip("m4a1", 0.25f);
        shot = clip;
        ended = audio.Play(std::move(clip));
    }
    const VoiceId stopped = audio.Play(Clip("glock18", 1.0f), {.Loop = true});
    audio.Update(0.5f);
    audio.Stop(stopped);
    EXPECT_TRUE(shot.expired());

    const VoiceId next = audio.Play(Clip("ak47", 1.0f));
    const VoiceId after = audio.Play(Clip("awp", 1.0f));
    EXPECT_NE(next, ended);
    EXPECT_NE(next, stopped);
    EXPECT_FALSE(audio.IsPlaying(ended));
    EXPECT_FALSE(audio.IsPlaying(stopped));
    EXPECT_TRUE(audio.IsPlaying(next));
    EXPECT_TRUE(audio.IsPlaying(after));
    EXPECT_EQ(audio.PlayingVoiceCount(), 2);
    audio.Update(1.0f);
    EXPECT_EQ(audio.PlayingVoiceCount(), 0);
}

TEST(NullAudioBackend, StopAllStopsEffectsButNotMusic)
{
    NullAudioBackend audio;
    const VoiceId a = audio.Play(Clip("m4a1", 1.0f));
    const VoiceId b = audio.Play(Clip("glock18", 1.0f), {.Loop = true});
    audio.PlayMusic(Clip("BGM_01", 30.0f), {.Loop = true, .Volume = 0.75f});
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST(NullAudioBackend, MusicIsOneChannelThatLoopsOrEnds)
{
    NullAudioBackend audio;
    audio.PlayMusic(Clip("login", 2.0f), {.Loop = true});
    RunFrames(audio, 10, 1.0f);
    ASSERT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip()->Name(), "login");

    audio.PlayMusic(Clip("BGM_BOSS", 2.0f));
    EXPECT_EQ(audio.MusicClip()->Name(), "BGM_BOSS");
    audio.Update(1.5f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.Update(0.5f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip(), nullptr);

    audio.PlayMusic(Clip("BGM_02", 2.0f), {.Loop = true});
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.PlayMusic(nullptr, {.Loop = true});
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST(NullAudioBackend, NothingToPlayGivesNoPlayingVoice)
{
    NullAudioBackend audio;
    EXPECT_EQ(audio.Play(nullptr), VoiceId::None);
    const VoiceId silent = audio.Play(Clip("empty", 0.0f), {.Loop = true});
    EXPECT_NE(silent, VoiceId::None);
    EXPECT_FALSE(audio.IsPlaying(silent));
}

TEST(NullAudioBackend, VolumesAreClampedToZeroToOne)
{
    struct Case
    {
        float Given;
        float Kept;
    };
    for (const Case c : {Case{0.4f, 0.4f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}}) {
        SCOPED_TRACE(c.Given);
        NullAudioBackend audio;
        const VoiceId started = audio.Play(Clip("boxin", 1.0f), {.Volume = c.Given});
        const VoiceId changed = audio.Play(Clip("boxout", 1.0f));
        audio.SetVolume(changed, c.Given);
        audio.PlayMusic(Clip("BGM_01", 1.0f));
        audio.SetMusicVolume(c.Given);
        EXPECT_EQ(audio.VoiceVolume(started), c.Kept);
        EXPECT_EQ(audio.VoiceVolume(changed), c.Kept);
        EXPECT_EQ(audio.MusicVolume(), c.Kept);
    }
}

TEST(Audio, DefaultsToNullBackendAndInstallReplacesIt)
{
    EXPECT_EQ(Audio::Backend().Name(), "null");
    auto installed = std::make_unique<NullAudioBackend>();
    NullAudioBackend* raw = installed.get();
    Audio::Install(std::move(installed));
    EXPECT_EQ(&Audio::Backend(), raw);
    const VoiceId voice = Audio::Backend().Play(Clip("vo_go", 1.0f), {.Loop = true});
    EXPECT_TRUE(Audio::Backend().IsPlaying(voice));

    Audio::Install(nullptr);
    EXPECT_EQ(Audio::Backend().Name(), "null");
    EXPECT_FALSE(Audio::Backend().IsPlaying(voice));
}
