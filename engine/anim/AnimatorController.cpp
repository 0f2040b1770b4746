#include "engine/anim/AnimatorController.h"

#include "engine/reflect/FieldTraits.h"

namespace engine {

void AnimatorParameter::Reflect(StructBuilder<AnimatorParameter>& b)
{
    b.Field("name", &AnimatorParameter::Name)
        .Field("type", &AnimatorParameter::Type,
               {{"Float", AnimatorParameterType::Float},
                {"Int", AnimatorParameterType::Int},
                {"Bool", AnimatorParameterType::Bool},
                {"Trigger", AnimatorParameterType::Trigger}})
        .Field("defaultFloat", &AnimatorParameter::DefaultFloat)
        .Field("defaultInt", &AnimatorParameter::DefaultInt)
        .Field("defaultBool", &AnimatorParameter::DefaultBool);
}

void AnimatorCondition::Reflect(StructBuilder<AnimatorCondition>& b)
{
    b.Field("parameter", &AnimatorCondition::Parameter)
        .Field("mode", &AnimatorCondition::Mode,
               {{"If", AnimatorConditionMode::If},
                {"IfNot", AnimatorConditionMode::IfNot},
                {"Greater", AnimatorConditionMode::Greater},
                {"Less", AnimatorConditionMode::Less},
                {"Equals", AnimatorConditionMode::Equals},
                {"NotEquals", AnimatorConditionMode::NotEquals}})
        .Field("threshold", &AnimatorCondition::Threshold);
}

void AnimatorTransition::Reflect(StructBuilder<AnimatorTransition>& b)
{
    b.Field("from", &AnimatorTransition::From)
        .Field("to", &AnimatorTransition::To)
        .Field("conditions", &AnimatorTransition::Conditions)
        .Field("hasExitTime", &AnimatorTransition::HasExitTime)
        .Field("exitTime", &AnimatorTransition::ExitTime)
        .Field("duration", &AnimatorTransition::Duration)
        .Field("offset", &AnimatorTransition::Offset)
        .Field("canTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
}

void AnimatorState::Reflect(StructBuilder<AnimatorState>& b)
{
    b.Field("name", &AnimatorState::Name)
        .Field("clip", &AnimatorState::Clip)
        .Field("speed", &AnimatorState::Speed);
}

void AnimatorController::Reflect(StructBuilder<AnimatorController>& b)
{
    b.Field("parameters", &AnimatorController::Parameters)
        .Field("states", &AnimatorController::States)
        .Field("transitions", &AnimatorController::Transitions)
        .Field("defaultState", &AnimatorController::DefaultState);
}

int AnimatorController::FindState(std::string_view name) const
{
    for (size_t i = 0; i < States.size(); ++i) {
        if (States[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const
{
    for (size_t i = 0; i < Parameters.size(); ++i) {
        if (Parameters[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimatorController::OnFieldsRead()
{
    for (size_t i = 0; i < States.size(); ++i) {
        if (States[i].Name.empty() || States[i].Name == AnimatorTransition::kAnyState) {
            throw FieldError("state " + std::to_string(i) + " needs a name other than '" +
                             AnimatorTransition::kAnyState + "'");
        }
        if (FindState(States[i].Name) != static_cast<int>(i)) {
            throw FieldError("two states are named '" + States[i].Name + "'");
        }
    }
    if (!DefaultState.empty() && FindState(DefaultState) < 0) {
        throw FieldError("the default state '" + DefaultState + "' is no state");
    }
    for (size_t i = 0; i < Transitions.size(); ++i) {
        const AnimatorTransition& transition = Transitions[i];
        std::string which = "transition " + std::to_string(i) + " ";
        if (transition.From != AnimatorTransition::kAnyState && FindState(transition.From) < 0) {
            throw FieldError(which + "comes from '" + transition.From + "', which is no state (nor '" +
                             AnimatorTransition::kAnyState + "')");
        }
        if (FindState(transition.To) < 0) {
            throw FieldError(which + "goes to '" + transition.To + "', which is no state");
        }
        for (const AnimatorCondition& condition : transition.Conditions) {
            if (FindParameter(condition.Parameter) < 0) {
                throw FieldError(which + "tests '" + condition.Parameter + "', which is no parameter");
            }
        }
    }
}

} // namespace engine
