#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutU16(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
}

void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}

void AppendChunk(Bytes& bytes, std::string_view tag, const Bytes& body)
{
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    bytes.resize(bytes.size() + 4);
    PutU32(bytes, bytes.size() - 4, static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) {
        bytes.push_back(0);
    }
}

struct WavFields
{
    std::uint16_t Channels = 1;
    std::uint32_t SampleRate = 8000;
    std::uint16_t Bits = 16;
    Bytes Data = {};
    bool Extensible = false;
    // Chunks placed before "fmt ", as other writers add them.
    std::vector<std::pair<std::string, Bytes>> Extra = {};
};

// A RIFF/WAVE image: the header, any extra chunks, "fmt " and "data". The "fmt " body starts at byte 20 and
// the data body at byte 44 when there are no extra chunks and the format is plain PCM.
Bytes MakeWav(const WavFields& fields)
{
    Bytes format(fields.Extensible ? 40 : 16, 0);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(fields.Channels * fields.Bits / 8);
    PutU16(format, 0, fields.Extensible ? 0xFFFE : 1);
    PutU16(format, 2, fields.Channels);
    PutU32(format, 4, fields.SampleRate);
    PutU32(format, 8, fields.SampleRate * blockAlign);
    PutU16(format, 12, blockAlign);
    PutU16(format, 14, fields.Bits);
    if (fields.Extensible) {
        PutU16(format, 16, 22);
        PutU16(format, 18, fields.Bits);
        PutU16(format, 24, 1);
    }
    Bytes wav{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& [tag, body] : fields.Extra) {
        AppendChunk(wav, tag, body);
    }
    AppendChunk(wav, "fmt ", format);
    AppendChunk(wav, "data", fields.Data);
    PutU32(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
    return wav;
}

const Bytes SixteenBitData{0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F};

} // namespace

TEST(AudioClip, ReadsPcmWavOfEachSupportedLayout)
{
    struct Case
    {
        std::string Label;
        WavFields Fields;
        std::vector<std::int16_t> Samples;
    };
    const std::vector<Case> cases = {
        {"8-bit mono",
         {.Channels = 1, .SampleRate = 8000, .Bits = 8, .Data = {0, 128, 255, 64}},
         {-32768, 0, 32512, -16384}},
        {"8-bit stereo",
         {.Channels = 2, .SampleRate = 11025, .Bits = 8, .Data = {0, 255, 128, 128}},
         {-32768, 32512, 0, 0}},
        {"16-bit mono", {.Channels = 1, .SampleRate = 22050, .Data = SixteenBitData}, {1, -1, -32768, 32767}},
        {"16-bit stereo",
         {.Channels = 2, .SampleRate = 44100, .Data = SixteenBitData},
         {1, -1, -32768, 32767}},
        {"extensible 16-bit",
         {.Channels = 2, .SampleRate = 48000, .Data = SixteenBitData, .Extensible = true},
         {1, -1, -32768, 32767}},
        {"other chunks first, odd size padded",
         {.Data = SixteenBitData, .Extra = {{"LIST", {'I', 'N', 'F'}}, {"fact", {4, 0, 0, 0}}}},
         {1, -1, -32768, 32767}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        const AudioClip clip = AudioClip::FromWavBytes(MakeWav(c.Fields), "Audio/ui_coin.wav");
        EXPECT_EQ(clip.Name(), "ui_coin");
        EXPECT_EQ(clip.SampleRate(), static_cast<int>(c.Fields.SampleRate));
        EXPECT_EQ(clip.Channels(), c.Fields.Channels);
        EXPECT_EQ(clip.Samples(), c.Samples);
        const auto frames = static_cast<std::int64_t>(c.Samples.size()) / c.Fields.Channels;
        EXPECT_EQ(clip.FrameCount(), frames);
        EXPECT_FLOAT_EQ(clip.LengthSeconds(),
                        static_cast<float>(frames) / static_cast<float>(c.Fields.SampleRate));
    }
}

TEST(AudioClip, BrokenOrUnsupportedWavNamesFileProblemAndPlace)
{
    const Bytes good = MakeWav({.Data = SixteenBitData});
    struct Case
    {
        std::string Label;
        std::function<Bytes()> Make;
        std::string Message;
    };
    const auto changed = [&good](std::size_t at, std::string_view text) {
        Bytes bytes = good;
        std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    const auto withU16 = [&good](std::size_t at, std::uint16_t value) {
        Bytes bytes = good;
        PutU16(bytes, at, value);
        return bytes;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return Bytes{}; }, "too short for a RIFF/WAVE header: 0 bytes (at byte 0)"},
        {"not RIFF", [&] { return changed(0, "RIFX"); }, "not a RIFF file (expected \"RIFF\") (at byte 0)"},
        {"not WAVE", [&] { return changed(8, "AVI "); }, "not a WAVE file (expected \"WAVE\") (at byte 8)"},
        {"float samples", [&] { return withU16(20, 3); }, "floating-point samples are not supported"},
        {"compressed", [&] { return withU16(20, 0x55); },
         "format tag 85 is not supported (only PCM, tag 1) (at byte 20)"},
        {"extensible float",
         [] {
             Bytes bytes = MakeWav({.Data = SixteenBitData, .Extensible = true});
             PutU16(bytes, 20 + 24, 3);
             return bytes;
         },
         "floating-point samples are not supported"},
        {"three channels", [&] { return withU16(22, 3); },
         "3 channels are not supported (only mono and stereo) (at byte 22)"},
        {"24-bit",
         [] {
             return MakeWav({.Bits = 24, .Data = {0, 0, 0}});
         },
         "24-bit samples are not supported (only 8 and 16) (at byte 34)"},
        {"zero sample rate", [] { return MakeWav({.SampleRate = 0, .Data = SixteenBitData}); },
         "sample rate 0 is not valid (at byte 24)"},
        {"block align", [&] { return withU16(32, 4); },
         "block align 4 does not match 1 channels of 16 bits (at byte 32)"},
        {"short fmt chunk",
         [] {
             Bytes bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
             AppendChunk(bytes, "fmt ", Bytes(8, 0));
             return bytes;
         },
         "\"fmt \" chunk has 8 bytes, expected at least 16 (at byte 20)"},
        {"truncated data", [&] { return Bytes(good.begin(), good.end() - 3); },
         "\"data\" chunk declares 8 bytes but only 5 remain (truncated file) (at byte 36)"},
        {"partial frame",
         [] {
             return MakeWav({.Channels = 2, .Data = {1, 0, 2, 0, 3, 0}});
         },
         "data size 6 is not a whole number of 4-byte frames (at byte 44)"},
        {"no data chunk", [&] { return Bytes(good.begin(), good.begin() + 36); },
         "no \"data\" chunk (at byte 36)"},
        {"no fmt chunk",
         [] {
             Bytes bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
             AppendChunk(bytes, "data", SixteenBitData);
             return bytes;
         },
         "no \"fmt \" chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        try {
            AudioClip::FromWavBytes(c.Make(), "Audio/broken.wav");
            ADD_FAILURE() << "no error";
        } catch (const AudioClipError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("Audio/broken.wav: ")) << message;
            EXPECT_NE(message.find(c.Message), std::string::npos) << message;
        }
    }
}

TEST(AudioClip, LoadWavReadsFileAndNamesMissingOne)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("audio_clip_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "vo_go.wav";
    {
        const Bytes wav = MakeWav({.Channels = 2, .Data = SixteenBitData});
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    const AudioClip clip = AudioClip::LoadWav(path);
    EXPECT_EQ(clip.Name(), "vo_go");
    EXPECT_EQ(clip.FrameCount(), 2);

    const auto missing = folder / "missing.wav";
    try {
        AudioClip::LoadWav(missing);
        ADD_FAILURE() << "no error";
    } catch (const AudioClipError& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string() + ": cannot open the sound file"),
                  std::string::npos)
            << error.what();
    }
    std::filesystem::remove_all(folder);
}

TEST(AudioClip, ClipWithoutSamplesKeepsItsLength)
{
    const AudioClip clip("BGM_01", 44100, 2, 2.5f);
    EXPECT_FALSE(clip.HasSamples());
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 2.5f);
    EXPECT_EQ(clip.FrameCount(), 110250);
}

TEST(AudioClip, LengthOnlyLoadingKeepsTheLengthAndStillChecksTheFile)
{
    WavFields fields;
    fields.Channels = 2;
    fields.Data = Bytes(8000 * 4, 0x11);
    const Bytes wav = MakeWav(fields);
    AudioClip::SetLoading(ClipSamples::LengthOnly);
    const AudioClip clip = AudioClip::FromWavBytes(wav, "Audio/hit.wav");
    fields.Data.pop_back();
    const Bytes broken = MakeWav(fields);
    EXPECT_THROW(AudioClip::FromWavBytes(broken, "Audio/broken.wav"), AudioClipError);
    AudioClip::SetLoading(ClipSamples::Decode);

    EXPECT_FALSE(clip.HasSamples());
    EXPECT_EQ(clip.Name(), "hit");
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 1.0f);
    EXPECT_EQ(clip.FrameCount(), 8000);
    EXPECT_TRUE(AudioClip::FromWavBytes(wav, "Audio/hit.wav").HasSamples());
}
