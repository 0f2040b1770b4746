#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// A clip of a quiet tone with real samples, so the mixer gets a chunk to play.
std::shared_ptr<const AudioClip> Tone(const char* name, float seconds, int sampleRate = 22050,
                                      int channels = 1)
{
    const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(800.0 * std::sin(static_cast<double>(i) * 0.05));
    }
    return std::make_shared<const AudioClip>(name, sampleRate, channels, std::move(samples));
}

void Advance(AudioBackend& audio, float seconds)
{
    for (float done = 0.0f; done < seconds - 1e-4f; done += 0.05f) {
        audio.Update(0.05f);
    }
}

// SDL's dummy driver: a device that opens everywhere and plays into nothing.
class SdlAudioBackendTest : public ::testing::Test
{
protected:
    SdlAudioBackendTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~SdlAudioBackendTest() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioBackendTest, OpensTheDummyDeviceAndSoundsAVoiceForItsLength)
{
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.HasDevice()) << audio.Description();
    EXPECT_NE(audio.Description().find("'dummy'"), std::string::npos) << audio.Description();

    const VoiceId voice = audio.Play(Tone("ui_button", 0.5f));
    EXPECT_TRUE(audio.IsPlaying(voice));
    EXPECT_GE(audio.ChannelOf(voice), 1) << "effects never take the music's channel";
    EXPECT_EQ(audio.SoundingChannelCount(), 1);
    Advance(audio, 0.45f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    Advance(audio, 0.1f);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_EQ(audio.ChannelOf(voice), -1) << "a finished voice gives its channel back";
}

TEST_F(SdlAudioBackendTest, LoopSoundsUntilStoppedAndOneShotsDoNotCutEachOther)
{
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.HasDevice()) << audio.Description();
    const VoiceId loop = audio.Play(Tone("reload", 0.2f), {.Loop = true, .Volume = 0.5f});
    const VoiceId first = audio.Play(Tone("ui_coin", 1.0f));
    const VoiceId second = audio.Play(Tone("ui_coin", 1.0f));
    EXPECT_NE(audio.ChannelOf(first), audio.ChannelOf(second));
    EXPECT_EQ(audio.SoundingChannelCount(), 3);

    Advance(audio, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
    Advance(audio, 2.0f);
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_GE(audio.ChannelOf(loop), 1);
    // The device plays in real time, far behind the frame times given here: the one-shots may still be
    // sounding out, so only the loop's own channel is counted.
    const int sounding = audio.SoundingChannelCount();
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    EXPECT_EQ(audio.SoundingChannelCount(), sounding - 1);
}

TEST_F(SdlAudioBackendTest, MusicHasItsOwnChannelThatStopAllLeavesAlone)
{
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.HasDevice()) << audio.Description();
    const auto bgm = Tone("BGM_01", 1.0f);
    audio.PlayMusic(bgm, {.Loop = true, .Volume = 0.75f});
    const VoiceId effect = audio.Play(Tone("vo_go", 1.0f));
    EXPECT_EQ(audio.SoundingChannelCount(), 2);
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(effect));
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip(), bgm.get());
    EXPECT_EQ(audio.SoundingChannelCount(), 1);

    Advance(audio, 3.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PlayMusic(Tone("BGM_02", 0.5f));
    Advance(audio, 0.6f);
    EXPECT_FALSE(audio.IsMusicPlaying()) << "music that does not loop ends with its clip";
    audio.StopMusic();
    EXPECT_EQ(audio.SoundingChannelCount(), 0);
}

TEST_F(SdlAudioBackendTest, VoicesBeyondTheChannelsKeepTheirTimeSilently)
{
    SdlAudioBackend audio({.EffectChannels = 2});
    ASSERT_TRUE(audio.HasDevice()) << audio.Description();
    std::vector<VoiceId> voices;
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        voices.push_back(audio.Play(Tone("npc_shoot1", 0.5f)));
    }
    EXPECT_EQ(audio.ChannelOf(voices[2]), -1);
    EXPECT_TRUE(audio.IsPlaying(voices[2]));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "all 2 effect channels are busy"));
    Advance(audio, 0.55f);
    EXPECT_FALSE(audio.IsPlaying(voices[2]));
    EXPECT_GE(audio.ChannelOf(audio.Play(Tone("npc_shoot2", 0.5f))), 1) << "ended voices free their channels";
}

TEST_F(SdlAudioBackendTest, ClipsAreConvertedToTheDeviceFormat)
{
    SdlAudioBackend audio({.Frequency = 44100});
    ASSERT_TRUE(audio.HasDevice()) << audio.Description();
    const std::size_t deviceBytesPerSecond = 44100 * 2 * sizeof(std::int16_t);
    for (const auto& [rate, channels] : std::vector<std::pair<int, int>>{{22050, 1}, {8000, 2}, {44100, 2}}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " channels");
        const auto clip = Tone("glock18", 0.5f, rate, channels);
        audio.Play(clip);
        const double seconds = static_cast<double>(audio.ConvertedBytes(*clip)) / deviceBytesPerSecond;
        EXPECT_NEAR(seconds, 0.5, 0.01);
        const bool deviceFormat = rate == 44100 && channels == 2;
        EXPECT_EQ(audio.CopiedBytes(*clip), deviceFormat ? 0u : audio.ConvertedBytes(*clip))
            << "a clip already in the device's format plays from its own samples";
    }

    const auto headless = std::make_shared<const AudioClip>("m4a1", 22050, 1, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(audio.Play(headless))) << "a clip without samples still keeps its time";
    EXPECT_EQ(audio.ConvertedBytes(*headless), 0u);
}

TEST(SdlAudioWithoutDevice, KeepsTimeSilentlyAndInstallSaysSo)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(InstallSdlAudio());
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio: no sound device"));
    AudioBackend& audio = Audio::Backend();
    EXPECT_EQ(audio.Name(), "sdl");

    const VoiceId voice = audio.Play(Tone("ui_win", 0.5f));
    audio.PlayMusic(Tone("login", 1.0f), {.Loop = true});
    Advance(audio, 0.45f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    Advance(audio, 0.1f);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_TRUE(audio.IsMusicPlaying());
    Audio::Install(nullptr);
}

} // namespace
