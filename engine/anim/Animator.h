#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whether an animator runs on game (scaled) time or real time.
enum class AnimatorUpdateMode
{
    Normal,
    UnscaledTime
};

// What a state of an animator is doing: its name, how far it has played in loops of its clip (growing past
// 1 as it goes on), its clip's length in seconds, its speed and whether its clip loops.
struct AnimatorStateInfo
{
    std::string Name;
    float NormalizedTime = 0.0f;
    float Length = 0.0f;
    float Speed = 1.0f;
    bool Loop = false;

    bool IsName(std::string_view name) const { return Name == name; }
};

// Plays a state machine of clips on its object and the children the clips name, driven by parameters that
// game code sets. Each frame (in the tween phase, after the tweens) the current state moves on by the
// frame's time, the first transition whose conditions hold is taken (those from any state first, then the
// current state's, none while cross-fading), and the pose is written. A trigger stays set until a
// transition that tests it is taken. Animation events of the clips played reach the components of this
// object that registered them (AnimationEvents) and the Events() list. When its object is activated again
// the animator starts over from its default state with its parameters at their defaults, unless it keeps
// its state.
class Animator final : public Component, public detail::AnimationDriven
{
public:
    Animator() = default;
    ~Animator() override;

    const AnimatorController& Controller() const { return m_Controller; }
    // Takes a new machine and starts it over.
    void SetController(AnimatorController controller);

    // Unknown names and names of another kind of parameter are warned about once and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    // A trigger reads as a bool.
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // Goes to a state at once from its start, ending any cross-fade; the state playing (or being faded to)
    // is not rewound but goes on from where it is.
    void Play(std::string_view state);
    // Goes to a state at once, `normalizedTime` into its clip (also the state playing), ending any
    // cross-fade.
    void Play(std::string_view state, float normalizedTime);
    // Fades from the current state to another over `duration` seconds.
    void CrossFade(std::string_view state, float duration, float normalizedTime = 0.0f);
    bool HasState(std::string_view state) const { return m_Controller.FindState(state) >= 0; }
    AnimatorStateInfo CurrentStateInfo() const;
    // The state being faded to; empty while not in a transition.
    AnimatorStateInfo NextStateInfo() const;
    bool IsInTransition() const { return m_InTransition; }

    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }
    bool KeepStateOnDisable() const { return m_KeepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_KeepStateOnDisable = keep; }

    CallbackList<const AnimationEvent&>& Events() { return m_Events; }

    // Moves the machine on by `deltaTime` seconds and writes the pose, as the frame does.
    void AdvanceAnimation(float deltaTime) override;
    bool UsesUnscaledTime() const override { return m_UpdateMode == AnimatorUpdateMode::UnscaledTime; }

    static void Reflect(TypeBuilder<Animator>& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing
    {
        int State = -1;
        double Time = 0.0;
        // Events have fired up to this time.
        double EventsTo = -1.0;
    };
    struct ParameterValue
    {
        float Float = 0.0f;
        int Int = 0;
        bool Bool = false;
    };

    void Bind();
    void StartOver();
    Playing Enter(int state, float normalizedTime) const;
    const AnimatorState& StateOf(const Playing& playing) const;
    double NormalizedTime(const Playing& playing) const;
    AnimatorStateInfo InfoOf(const Playing& playing) const;
    void TakeTransition(double before);
    bool Holds(const AnimatorTransition& transition) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Begin(const AnimatorTransition& transition, int to);
    void StartFade(int to, float duration, float normalizedTime);
    void FireEvents(Playing& playing);
    void Deliver(const AnimationEvent& event);
    void WritePose();
    ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, const char* call);
    const ParameterValue* Parameter(std::string_view name) const;
    void WarnOnce(const std::string& message) const;

    AnimatorController m_Controller;
    float m_Speed = 1.0f;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    bool m_KeepStateOnDisable = false;

    std::vector<ParameterValue> m_Values;
    Playing m_Current;
    Playing m_Next;
    bool m_InTransition = false;
    float m_FadeDuration = 0.0f;
    float m_FadeElapsed = 0.0f;
    bool m_Bound = false;
    bool m_Started = false;
    detail::AnimationPose m_Pose;
    std::vector<int> m_StateClips;
    CallbackList<const AnimationEvent&> m_Events{"animation event callback"};
    mutable std::vector<std::string> m_Warned;
};

} // namespace engine
