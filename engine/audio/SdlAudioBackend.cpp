#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kMusicChannel = 0;
// Finished clips are let go about once a second of frames.
constexpr int kUpdatesPerSweep = 60;

int MixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A clip in the device's format. The mixer reads `Bytes` (or, when the clip is already in that format, the
// clip's own samples) while the chunk sounds, so all live until no channel plays the chunk any more.
struct Converted
{
    std::shared_ptr<const AudioClip> Clip;
    std::vector<Uint8> Bytes;
    Mix_Chunk* Chunk = nullptr;
};

} // namespace

// The open mixer and the clips converted for it.
struct SdlAudioBackend::Device
{
    int Frequency = 0;
    Uint16 Format = 0;
    int Channels = 0;
    std::unordered_map<const AudioClip*, Converted> Clips;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device()
    {
        Mix_HaltChannel(-1);
        for (auto& [clip, converted] : Clips) {
            Mix_FreeChunk(converted.Chunk);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The chunk of a clip with samples, converting it on first use; null when it has none or SDL fails.
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip)
    {
        if (!clip->HasSamples()) {
            return nullptr;
        }
        if (const auto found = Clips.find(clip.get()); found != Clips.end()) {
            return found->second.Chunk;
        }
        Converted converted{clip, {}, nullptr};
        if (NeedsConverting(*clip)) {
            if (!Convert(*clip, converted.Bytes)) {
                return nullptr;
            }
            converted.Chunk =
                Mix_QuickLoad_RAW(converted.Bytes.data(), static_cast<Uint32>(converted.Bytes.size()));
        } else {
            // The samples are what the device plays: no second copy. The mixer only reads a raw chunk.
            auto* samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->Samples().data()));
            converted.Chunk = Mix_QuickLoad_RAW(
                samples, static_cast<Uint32>(clip->Samples().size() * sizeof(std::int16_t)));
        }
        if (!converted.Chunk) {
            Log::Warning("Audio: clip '" + clip->Name() +
                         "' cannot be loaded into the mixer: " + Mix_GetError());
            return nullptr;
        }
        return Clips.emplace(clip.get(), std::move(converted)).first->second.Chunk;
    }

    bool NeedsConverting(const AudioClip& clip) const
    {
        return Format != AUDIO_S16SYS || clip.Channels() != Channels || clip.SampleRate() != Frequency;
    }

    bool Convert(const AudioClip& clip, std::vector<Uint8>& out) const
    {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.SampleRate(),
                              Format, static_cast<Uint8>(Channels), Frequency) < 0) {
            Log::Warning("Audio: clip '" + clip.Name() +
                         "' cannot be converted for the device: " + SDL_GetError());
            return false;
        }
        const std::size_t bytes = clip.Samples().size() * sizeof(std::int16_t);
        cvt.len = static_cast<int>(bytes);
        out.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(out.data(), clip.Samples().data(), bytes);
        if (cvt.needed) {
            cvt.buf = out.data();
            if (SDL_ConvertAudio(&cvt) < 0) {
                Log::Warning("Audio: clip '" + clip.Name() +
                             "' cannot be converted for the device: " + SDL_GetError());
                return false;
            }
            out.resize(static_cast<std::size_t>(cvt.len_cvt));
        }
        return true;
    }

    bool ChunkSounding(const Mix_Chunk* chunk, int channelCount) const
    {
        for (int channel = 0; channel < channelCount; ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) {
                return true;
            }
        }
        return false;
    }

    // Frees the clips nobody else holds once no channel plays them.
    void Sweep(int channelCount)
    {
        for (auto it = Clips.begin(); it != Clips.end();) {
            if (it->second.Clip.use_count() == 1 && !ChunkSounding(it->second.Chunk, channelCount)) {
                Mix_FreeChunk(it->second.Chunk);
                it = Clips.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SdlAudioBackend::SdlAudioBackend(SdlAudioConfig config) : m_Config(config)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        m_Description = std::string("no sound device (SDL audio: ") + SDL_GetError() + "); sounds are silent";
        return;
    }
    if (Mix_OpenAudioDevice(config.Frequency, AUDIO_S16SYS, 2, config.BufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) < 0) {
        m_Description = std::string("no sound device (SDL_mixer: ") + Mix_GetError() + "); sounds are silent";
        // SDL's audio stays up until the backend goes: quitting it joins SDL's device-watching thread, which
        // can take a tenth of a second, and here that would hold up the first frame.
        m_AudioStarted = true;
        return;
    }
    m_Device = std::make_unique<Device>();
    Mix_QuerySpec(&m_Device->Frequency, &m_Device->Format, &m_Device->Channels);
    Mix_AllocateChannels(1 + config.EffectChannels);
    Mix_ReserveChannels(1);
    const char* driver = SDL_GetCurrentAudioDriver();
    m_Description = std::string("SDL_mixer on '") + (driver ? driver : "?") + "' at " +
                    std::to_string(m_Device->Frequency) + " Hz, " + std::to_string(m_Device->Channels) +
                    " channels, " + std::to_string(config.EffectChannels) +
                    " effect channels and one for music";
}

SdlAudioBackend::~SdlAudioBackend()
{
    if (m_AudioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

VoiceId SdlAudioBackend::Play(std::shared_ptr<const AudioClip> clip, PlayOptions options)
{
    const VoiceId voice = m_Timing.Play(clip, options);
    if (!m_Device || !m_Timing.IsPlaying(voice)) {
        return voice;
    }
    Mix_Chunk* chunk = m_Device->ChunkOf(clip);
    if (!chunk) {
        return voice;
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        if (!m_ToldChannelsFull) {
            Log::Warning("Audio: all " + std::to_string(m_Config.EffectChannels) +
                         " effect channels are busy; further sounds keep their time silently");
            m_ToldChannelsFull = true;
        }
        return voice;
    }
    Mix_Volume(channel, MixVolume(*m_Timing.VoiceVolume(voice)));
    if (Mix_PlayChannel(channel, chunk, options.Loop ? -1 : 0) < 0) {
        Log::Warning("Audio: clip '" + clip->Name() + "' cannot be played: " + Mix_GetError());
        return voice;
    }
    m_Channels[static_cast<std::uint32_t>(voice)] = channel;
    return voice;
}

void SdlAudioBackend::Stop(VoiceId voice)
{
    if (const auto found = m_Channels.find(static_cast<std::uint32_t>(voice)); found != m_Channels.end()) {
        Mix_HaltChannel(found->second);
        m_Channels.erase(found);
    }
    m_Timing.Stop(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume)
{
    m_Timing.SetVolume(voice, volume);
    if (const auto found = m_Channels.find(static_cast<std::uint32_t>(voice)); found != m_Channels.end()) {
        Mix_Volume(found->second, MixVolume(volume));
    }
}

void SdlAudioBackend::StopAll()
{
    for (const auto& [voice, channel] : m_Channels) {
        Mix_HaltChannel(channel);
    }
    m_Channels.clear();
    m_Timing.StopAll();
}

void SdlAudioBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, PlayOptions options)
{
    m_Timing.PlayMusic(clip, options);
    if (!m_Device) {
        return;
    }
    Mix_HaltChannel(kMusicChannel);
    Mix_Chunk* chunk = m_Timing.IsMusicPlaying() ? m_Device->ChunkOf(clip) : nullptr;
    if (chunk) {
        Mix_Volume(kMusicChannel, MixVolume(*m_Timing.MusicVolume()));
        if (Mix_PlayChannel(kMusicChannel, chunk, options.Loop ? -1 : 0) < 0) {
            Log::Warning("Audio: music '" + clip->Name() + "' cannot be played: " + Mix_GetError());
        }
    }
}

void SdlAudioBackend::StopMusic()
{
    m_Timing.StopMusic();
    if (m_Device) {
        Mix_HaltChannel(kMusicChannel);
    }
}

void SdlAudioBackend::SetMusicVolume(float volume)
{
    m_Timing.SetMusicVolume(volume);
    if (m_Device && m_Timing.IsMusicPlaying()) {
        Mix_Volume(kMusicChannel, MixVolume(volume));
    }
}

void SdlAudioBackend::Update(float realDeltaSeconds)
{
    m_Timing.Update(realDeltaSeconds);
    ReleaseFinishedVoices();
    if (m_Device && ++m_UpdatesSinceSweep >= kUpdatesPerSweep) {
        m_UpdatesSinceSweep = 0;
        m_Device->Sweep(1 + m_Config.EffectChannels);
    }
}

void SdlAudioBackend::ReleaseFinishedVoices()
{
    // A voice whose time is up leaves its channel to sound out the last few milliseconds the device still
    // holds; the channel is free for the next voice.
    std::erase_if(m_Channels, [&](const auto& entry) { return !m_Timing.IsPlaying(VoiceId{entry.first}); });
    if (m_ToldChannelsFull && static_cast<int>(m_Channels.size()) < m_Config.EffectChannels) {
        m_ToldChannelsFull = false;
    }
}

int SdlAudioBackend::FreeChannel() const
{
    std::vector<bool> taken(static_cast<std::size_t>(1 + m_Config.EffectChannels), false);
    for (const auto& [voice, channel] : m_Channels) {
        taken[static_cast<std::size_t>(channel)] = true;
    }
    int sounding = -1;
    for (int channel = 1; channel <= m_Config.EffectChannels; ++channel) {
        if (taken[static_cast<std::size_t>(channel)]) {
            continue;
        }
        if (!Mix_Playing(channel)) {
            return channel;
        }
        // Still sounding out a finished voice: used only when nothing else is free.
        sounding = sounding < 0 ? channel : sounding;
    }
    return sounding;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const
{
    const auto found = m_Channels.find(static_cast<std::uint32_t>(voice));
    return found == m_Channels.end() ? -1 : found->second;
}

int SdlAudioBackend::SoundingChannelCount() const
{
    return m_Device ? Mix_Playing(-1) : 0;
}

std::size_t SdlAudioBackend::ConvertedBytes(const AudioClip& clip) const
{
    if (!m_Device) {
        return 0;
    }
    const auto found = m_Device->Clips.find(&clip);
    return found == m_Device->Clips.end() ? 0 : found->second.Chunk->alen;
}

std::size_t SdlAudioBackend::CopiedBytes(const AudioClip& clip) const
{
    if (!m_Device) {
        return 0;
    }
    const auto found = m_Device->Clips.find(&clip);
    return found == m_Device->Clips.end() ? 0 : found->second.Bytes.size();
}

bool InstallSdlAudio(SdlAudioConfig config)
{
    auto backend = std::make_unique<SdlAudioBackend>(config);
    const bool opened = backend->HasDevice();
    if (opened) {
        Log::Info("Audio: " + backend->Description());
    } else {
        Log::Warning("Audio: " + backend->Description());
    }
    Audio::Install(std::move(backend));
    return opened;
}

} // namespace engine
