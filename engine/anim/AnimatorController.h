#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/reflect/StructBuilder.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger
};

// A value transitions test: its name, kind and value at the start.
struct AnimatorParameter
{
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false;

    static void Reflect(StructBuilder<AnimatorParameter>& b);
};

// If: a bool is true or a trigger is set; IfNot: a bool is false; the others compare a number with the
// threshold.
enum class AnimatorConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEquals
};

struct AnimatorCondition
{
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0.0f;

    static void Reflect(StructBuilder<AnimatorCondition>& b);
};

// A move from one state (or from any state: From "AnyState") to another, taken when all its conditions
// hold and, with an exit time, once the state has played that far (in loops of its clip: 0.75 is three
// quarters through). A duration cross-fades from the old state to the new over that many seconds; the new
// state starts `Offset` (0..1) into its clip. The triggers a transition tests are reset when it is taken.
struct AnimatorTransition
{
    static constexpr const char* kAnyState = "AnyState";

    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    float Duration = 0.0f;
    float Offset = 0.0f;
    // For transitions from any state: whether the state may move to itself.
    bool CanTransitionToSelf = true;

    static void Reflect(StructBuilder<AnimatorTransition>& b);
};

// A state of the machine: a clip played at a speed.
struct AnimatorState
{
    std::string Name;
    AnimationClip Clip;
    float Speed = 1.0f;

    static void Reflect(StructBuilder<AnimatorState>& b);
};

// A state machine of clips, as prefabs describe it: parameters, states, transitions and the state it starts
// in (the first state when none is named). Reading one checks that every name it uses is there.
struct AnimatorController
{
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    std::string DefaultState;

    // -1 when there is none.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    static void Reflect(StructBuilder<AnimatorController>& b);
    // Throws FieldError naming the first name that is not there.
    void OnFieldsRead();
};

} // namespace engine
