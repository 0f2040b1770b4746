#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

namespace engine {

namespace {

// Frame times summed in floating point land a hair short of a clip's exact length; within this a clip counts
// as finished, so a one-second clip ends on the fiftieth frame at 50 fps, not on the fifty-first.
constexpr double EndTolerance = 1e-6;

float ClampVolume(float volume)
{
    return std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

std::optional<NullAudioBackend::Voice> NullAudioBackend::Start(std::shared_ptr<const AudioClip> clip,
                                                               PlayOptions options)
{
    // A clip with no length has nothing to sound, looping or not.
    if (!clip || clip->LengthSeconds() <= 0.0f) {
        return std::nullopt;
    }
    options.Volume = ClampVolume(options.Volume);
    return Voice{std::move(clip), options};
}

bool NullAudioBackend::Advance(Voice& voice, double seconds)
{
    const double length = voice.Clip->LengthSeconds();
    voice.Position += seconds;
    if (voice.Options.Loop) {
        voice.Position = std::fmod(voice.Position, length);
        return true;
    }
    return voice.Position < length - EndTolerance;
}

VoiceId NullAudioBackend::Play(std::shared_ptr<const AudioClip> clip, PlayOptions options)
{
    if (!clip) {
        return VoiceId::None;
    }
    if (++s_LastId == 0) {
        ++s_LastId;
    }
    m_LastVoice = VoiceId{s_LastId};
    if (auto voice = Start(std::move(clip), options)) {
        if (m_SpareVoices.empty()) {
            m_Voices.emplace(s_LastId, std::move(*voice));
        } else {
            VoiceMap::node_type node = std::move(m_SpareVoices.back());
            m_SpareVoices.pop_back();
            node.key() = s_LastId;
            node.mapped() = std::move(*voice);
            m_Voices.insert(std::move(node));
        }
    }
    return m_LastVoice;
}

void NullAudioBackend::Stop(VoiceId voice)
{
    const auto found = m_Voices.find(static_cast<std::uint32_t>(voice));
    if (found != m_Voices.end()) {
        EraseVoice(found);
    }
}

NullAudioBackend::VoiceMap::iterator NullAudioBackend::EraseVoice(VoiceMap::iterator voice)
{
    const auto next = std::next(voice);
    VoiceMap::node_type node = m_Voices.extract(voice);
    node.mapped() = Voice{};
    m_SpareVoices.push_back(std::move(node));
    return next;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume)
{
    const auto found = m_Voices.find(static_cast<std::uint32_t>(voice));
    if (found != m_Voices.end()) {
        found->second.Options.Volume = ClampVolume(volume);
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const
{
    return m_Voices.contains(static_cast<std::uint32_t>(voice));
}

void NullAudioBackend::StopAll()
{
    m_Voices.clear();
}

void NullAudioBackend::PlayMusic(std::shared_ptr<const AudioClip> clip, PlayOptions options)
{
    m_Music = Start(std::move(clip), options);
}

void NullAudioBackend::StopMusic()
{
    m_Music.reset();
}

void NullAudioBackend::SetMusicVolume(float volume)
{
    if (m_Music) {
        m_Music->Options.Volume = ClampVolume(volume);
    }
}

const AudioClip* NullAudioBackend::MusicClip() const
{
    return m_Music ? m_Music->Clip.get() : nullptr;
}

void NullAudioBackend::Update(float realDeltaSeconds)
{
    assert(realDeltaSeconds >= 0.0f);
    const double seconds = std::max(0.0f, realDeltaSeconds);
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        it = Advance(it->second, seconds) ? std::next(it) : EraseVoice(it);
    }
    if (m_Music && !Advance(*m_Music, seconds)) {
        m_Music.reset();
    }
}

const AudioClip* NullAudioBackend::VoiceClip(VoiceId voice) const
{
    const auto found = m_Voices.find(static_cast<std::uint32_t>(voice));
    return found == m_Voices.end() ? nullptr : found->second.Clip.get();
}

std::optional<float> NullAudioBackend::VoiceVolume(VoiceId voice) const
{
    const auto found = m_Voices.find(static_cast<std::uint32_t>(voice));
    if (found == m_Voices.end()) {
        return std::nullopt;
    }
    return found->second.Options.Volume;
}

std::optional<float> NullAudioBackend::MusicVolume() const
{
    if (!m_Music) {
        return std::nullopt;
    }
    return m_Music->Options.Volume;
}

} // namespace engine
