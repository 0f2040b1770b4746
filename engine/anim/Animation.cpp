#include "engine/anim/Animation.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation::~Animation()
{
    if (auto* system = detail::AnimationSystem::TryCurrent()) {
        system->Remove(*this);
    }
}

void Animation::Reflect(TypeBuilder<Animation>& b)
{
    b.Field("m_Clips", &Animation::m_Clips)
        .Field("m_Clip", &Animation::m_DefaultClip)
        .Field("m_PlayAutomatically", &Animation::m_PlayAutomatically)
        .Field("m_Speed", &Animation::m_Speed);
}

void Animation::OnEnable()
{
    detail::AnimationSystem::Current().Add(*this);
    if (!m_Bound) {
        Bind();
    }
    if (m_PlayAutomatically) {
        Play();
    }
}

void Animation::OnDisable()
{
    Stop();
    if (auto* system = detail::AnimationSystem::TryCurrent()) {
        system->Remove(*this);
    }
}

void Animation::Bind()
{
    m_Pose.Clear();
    m_PoseClips.clear();
    for (const AnimationClip& clip : m_Clips) {
        m_PoseClips.push_back(m_Pose.AddClip(clip, transform(), "Animation on '" + Name() + "'"));
    }
    m_Bound = true;
}

int Animation::Find(std::string_view name) const
{
    for (size_t i = 0; i < m_Clips.size(); ++i) {
        if (m_Clips[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const
{
    int index = Find(name);
    return index >= 0 ? &m_Clips[static_cast<size_t>(index)] : nullptr;
}

void Animation::AddClip(AnimationClip clip)
{
    if (int index = Find(clip.Name); index >= 0) {
        m_Clips[static_cast<size_t>(index)] = std::move(clip);
    } else {
        m_Clips.push_back(std::move(clip));
    }
    m_Bound = false;
    if (IsActiveAndEnabled()) {
        Bind();
    }
}

bool Animation::Play()
{
    if (m_Clips.empty()) {
        return false;
    }
    return m_DefaultClip.empty() ? Play(m_Clips.front().Name) : Play(m_DefaultClip);
}

bool Animation::Play(std::string_view name)
{
    int index = Find(name);
    if (index < 0) {
        Log::Warning("Animation on '" + Name() + "': no clip named '" + std::string(name) + "'");
        return false;
    }
    if (index == m_Playing) {
        return true;
    }
    m_Playing = index;
    m_Time = 0.0;
    m_EventsTo = -1.0;
    return true;
}

void Animation::Stop()
{
    m_Playing = -1;
    m_Time = 0.0;
}

void Animation::Stop(std::string_view name)
{
    if (m_Playing >= 0 && m_Clips[static_cast<size_t>(m_Playing)].Name == name) {
        Stop();
    }
}

bool Animation::IsPlaying(std::string_view name) const
{
    return m_Playing >= 0 && m_Clips[static_cast<size_t>(m_Playing)].Name == name;
}

void Animation::AdvanceAnimation(float deltaTime)
{
    if (m_Playing < 0) {
        return;
    }
    if (!m_Bound) {
        Bind();
    }
    const int playing = m_Playing;
    const AnimationClip& before = m_Clips[static_cast<size_t>(playing)];
    const double length = before.Duration();
    m_Time += static_cast<double>(deltaTime) * m_Speed;
    bool ended = !before.Loop && m_Time >= length;
    double shown = ended ? length : before.Loop && length > 0.0 ? std::fmod(m_Time, length) : m_Time;
    FireEvents(before, ended ? length : m_Time);
    if (m_Playing != playing) {
        return; // an event handler played or stopped a clip
    }
    // A handler may have added clips (moving them all) or replaced this one: look it up again.
    const AnimationClip& clip = m_Clips[static_cast<size_t>(playing)];
    m_Pose.Reset(0);
    m_Pose.Sample(m_PoseClips[static_cast<size_t>(playing)], clip, static_cast<float>(shown), 0);
    m_Pose.Apply();
    if (ended) {
        Stop();
    }
}

void Animation::FireEvents(const AnimationClip& clip, double to)
{
    double from = m_EventsTo;
    m_EventsTo = to;
    // Gathered first: a handler may replace the clip, and its events with it.
    std::vector<AnimationEvent> passed;
    detail::ForEachEventPassed(clip, from, to,
                               [&passed](const AnimationEvent& event) { passed.push_back(event); });
    for (const AnimationEvent& event : passed) {
        AnimationEvents::Deliver(gameObject(), event);
        m_Events.Invoke(event);
    }
}

} // namespace engine
