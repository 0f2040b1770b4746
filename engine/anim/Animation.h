#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A player of named clips, one at a time: Play(name) stops the clip playing and starts that one from its
// start, unless it is the one already playing (which is not rewound); a clip that does not loop stops at its
// end, holding its last pose. Stopping a clip rewinds it (the pose stays). With play-automatically the
// default clip (the first when none is named) starts each time the object becomes active. Events work as
// the Animator's.
class Animation final : public Component, public detail::AnimationDriven
{
public:
    Animation() = default;
    ~Animation() override;

    // The default clip; false when there is none.
    bool Play();
    // False (with a warning) when there is no clip of that name.
    bool Play(std::string_view name);
    // Play's same rules; the legacy player does not blend.
    bool CrossFade(std::string_view name) { return Play(name); }
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const { return m_Playing >= 0; }
    bool IsPlaying(std::string_view name) const;

    const AnimationClip* GetClip(std::string_view name) const;
    int ClipCount() const { return static_cast<int>(m_Clips.size()); }
    // Adds a clip (one of the same name is replaced).
    void AddClip(AnimationClip clip);
    // Seconds into the clip playing, or 0.
    float Time() const { return m_Playing >= 0 ? static_cast<float>(m_Time) : 0.0f; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    const std::string& DefaultClip() const { return m_DefaultClip; }
    void SetDefaultClip(std::string name) { m_DefaultClip = std::move(name); }
    bool PlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }

    CallbackList<const AnimationEvent&>& Events() { return m_Events; }

    void AdvanceAnimation(float deltaTime) override;

    static void Reflect(TypeBuilder<Animation>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Find(std::string_view name) const;
    void Bind();
    void FireEvents(const AnimationClip& clip, double to);

    std::vector<AnimationClip> m_Clips;
    std::string m_DefaultClip;
    bool m_PlayAutomatically = true;
    float m_Speed = 1.0f;

    int m_Playing = -1;
    double m_Time = 0.0;
    double m_EventsTo = -1.0;
    bool m_Bound = false;
    detail::AnimationPose m_Pose;
    std::vector<int> m_PoseClips;
    CallbackList<const AnimationEvent&> m_Events{"animation event callback"};
};

} // namespace engine
