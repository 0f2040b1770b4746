#include "engine/anim/Animator.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldTraits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

const char* KindName(AnimatorParameterType type)
{
    switch (type) {
    case AnimatorParameterType::Float:
        return "Float";
    case AnimatorParameterType::Int:
        return "Int";
    case AnimatorParameterType::Bool:
        return "Bool";
    case AnimatorParameterType::Trigger:
        return "Trigger";
    }
    return "parameter";
}

// Whether a clip's running time passed the exit time (in loops of the clip) between two normalized times.
bool ExitReached(const AnimatorTransition& transition, bool loop, double before, double now)
{
    if (!transition.HasExitTime) {
        return true;
    }
    double exit = transition.ExitTime;
    if (!loop || exit >= 1.0) {
        return now >= exit;
    }
    // Within a loop: each lap, when the state passes that point.
    double at = std::floor(before - exit) + 1.0 + exit;
    return at <= now;
}

double JustBefore(double time)
{
    return std::nextafter(time, -std::numeric_limits<double>::infinity());
}

} // namespace

Animator::~Animator()
{
    if (auto* system = detail::AnimationSystem::TryCurrent()) {
        system->Remove(*this);
    }
}

void Animator::Reflect(TypeBuilder<Animator>& b)
{
    b.Field("m_Controller", &Animator::m_Controller)
        .Field("m_Speed", &Animator::m_Speed)
        .Field("m_UpdateMode", &Animator::m_UpdateMode,
               {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}})
        .Field("m_KeepStateOnDisable", &Animator::m_KeepStateOnDisable);
}

void Animator::OnEnable()
{
    detail::AnimationSystem::Current().Add(*this);
    if (!m_Bound) {
        Bind();
    }
    if (!m_Started || !m_KeepStateOnDisable) {
        StartOver();
    }
}

void Animator::OnDisable()
{
    if (auto* system = detail::AnimationSystem::TryCurrent()) {
        system->Remove(*this);
    }
}

void Animator::SetController(AnimatorController controller)
{
    m_Controller = std::move(controller);
    m_Bound = false;
    if (IsActiveAndEnabled()) {
        Bind();
        StartOver();
    }
}

void Animator::Bind()
{
    m_Pose.Clear();
    m_StateClips.clear();
    for (const AnimatorState& state : m_Controller.States) {
        m_StateClips.push_back(m_Pose.AddClip(state.Clip, transform(), "Animator on '" + Name() + "'"));
    }
    m_Bound = true;
}

void Animator::StartOver()
{
    m_Values.assign(m_Controller.Parameters.size(), ParameterValue{});
    for (size_t i = 0; i < m_Values.size(); ++i) {
        const AnimatorParameter& parameter = m_Controller.Parameters[i];
        m_Values[i] = ParameterValue{parameter.DefaultFloat, parameter.DefaultInt,
                                     parameter.Type == AnimatorParameterType::Bool && parameter.DefaultBool};
    }
    int first = m_Controller.DefaultState.empty() ? 0 : m_Controller.FindState(m_Controller.DefaultState);
    m_Current = m_Controller.States.empty() ? Playing{} : Enter(std::max(first, 0), 0.0f);
    m_InTransition = false;
    m_Started = true;
}

Animator::Playing Animator::Enter(int state, float normalizedTime) const
{
    Playing playing;
    playing.State = state;
    playing.Time = normalizedTime * m_Controller.States[static_cast<size_t>(state)].Clip.Duration();
    playing.EventsTo = JustBefore(playing.Time);
    return playing;
}

const AnimatorState& Animator::StateOf(const Playing& playing) const
{
    return m_Controller.States[static_cast<size_t>(playing.State)];
}

double Animator::NormalizedTime(const Playing& playing) const
{
    double length = StateOf(playing).Clip.Duration();
    return length > 0.0 ? playing.Time / length : (playing.Time > 0.0 ? 1.0 : 0.0);
}

// Parameters.

void Animator::WarnOnce(const std::string& message) const
{
    if (std::find(m_Warned.begin(), m_Warned.end(), message) == m_Warned.end()) {
        m_Warned.push_back(message);
        Log::Warning("Animator on '" + Name() + "': " + message);
    }
}

Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                              const char* call)
{
    int index = m_Controller.FindParameter(name);
    if (index < 0) {
        WarnOnce(std::string(call) + ": no parameter '" + std::string(name) + "'");
        return nullptr;
    }
    AnimatorParameterType actual = m_Controller.Parameters[static_cast<size_t>(index)].Type;
    if (actual != type) {
        WarnOnce(std::string(call) + ": '" + std::string(name) + "' is a parameter of type " +
                 KindName(actual) + ", not " + KindName(type));
        return nullptr;
    }
    if (m_Values.size() != m_Controller.Parameters.size()) {
        m_Values.resize(m_Controller.Parameters.size());
    }
    return &m_Values[static_cast<size_t>(index)];
}

const Animator::ParameterValue* Animator::Parameter(std::string_view name) const
{
    int index = m_Controller.FindParameter(name);
    return index >= 0 && static_cast<size_t>(index) < m_Values.size() ? &m_Values[static_cast<size_t>(index)]
                                                                      : nullptr;
}

void Animator::SetTrigger(std::string_view name)
{
    if (ParameterValue* value = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        value->Bool = true;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (ParameterValue* value = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        value->Bool = false;
    }
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Bool, "SetBool")) {
        parameter->Bool = value;
    }
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Float, "SetFloat")) {
        parameter->Float = value;
    }
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (ParameterValue* parameter = Parameter(name, AnimatorParameterType::Int, "SetInteger")) {
        parameter->Int = value;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    const ParameterValue* value = Parameter(name);
    return value && value->Bool;
}

float Animator::GetFloat(std::string_view name) const
{
    const ParameterValue* value = Parameter(name);
    return value ? value->Float : 0.0f;
}

int Animator::GetInteger(std::string_view name) const
{
    const ParameterValue* value = Parameter(name);
    return value ? value->Int : 0;
}

// States.

void Animator::Play(std::string_view state)
{
    const int index = m_Controller.FindState(state);
    if (index >= 0 && m_InTransition && index == m_Next.State) {
        m_Current = m_Next;
        m_InTransition = false;
        return;
    }
    if (index >= 0 && index == m_Current.State) {
        m_InTransition = false;
        return;
    }
    Play(state, 0.0f);
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    int index = m_Controller.FindState(state);
    if (index < 0) {
        WarnOnce("Play: no state '" + std::string(state) + "'");
        return;
    }
    m_Current = Enter(index, normalizedTime);
    m_InTransition = false;
}

void Animator::CrossFade(std::string_view state, float duration, float normalizedTime)
{
    int index = m_Controller.FindState(state);
    if (index < 0) {
        WarnOnce("CrossFade: no state '" + std::string(state) + "'");
        return;
    }
    if (m_Current.State < 0) {
        m_Current = Enter(index, normalizedTime);
        return;
    }
    StartFade(index, duration, normalizedTime);
}

AnimatorStateInfo Animator::InfoOf(const Playing& playing) const
{
    if (playing.State < 0 || static_cast<size_t>(playing.State) >= m_Controller.States.size()) {
        return {};
    }
    const AnimatorState& state = StateOf(playing);
    return {state.Name, static_cast<float>(NormalizedTime(playing)), state.Clip.Duration(),
            state.Speed * m_Speed, state.Clip.Loop};
}

AnimatorStateInfo Animator::CurrentStateInfo() const
{
    return InfoOf(m_Current);
}

AnimatorStateInfo Animator::NextStateInfo() const
{
    return m_InTransition ? InfoOf(m_Next) : AnimatorStateInfo{};
}

// The frame's step.

void Animator::AdvanceAnimation(float deltaTime)
{
    if (m_Controller.States.empty() || m_Current.State < 0) {
        return;
    }
    if (!m_Bound) {
        Bind();
    }
    const double step = static_cast<double>(deltaTime) * m_Speed;
    const double before = NormalizedTime(m_Current);
    m_Current.Time += step * StateOf(m_Current).Speed;
    if (m_InTransition) {
        m_Next.Time += step * StateOf(m_Next).Speed;
        m_FadeElapsed += static_cast<float>(step);
        if (m_FadeElapsed >= m_FadeDuration) {
            FireEvents(m_Current);
            m_Current = m_Next;
            m_InTransition = false;
        }
    } else {
        TakeTransition(before);
    }
    FireEvents(m_Current);
    if (m_InTransition) {
        FireEvents(m_Next);
    }
    WritePose();
}

void Animator::TakeTransition(double before)
{
    const double now = NormalizedTime(m_Current);
    const std::string& current = StateOf(m_Current).Name;
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : m_Controller.Transitions) {
            bool any = transition.From == AnimatorTransition::kAnyState;
            if (any != (pass == 0) || (!any && transition.From != current)) {
                continue;
            }
            int to = m_Controller.FindState(transition.To);
            if (to < 0 || (any && to == m_Current.State && !transition.CanTransitionToSelf)) {
                continue;
            }
            if (ExitReached(transition, StateOf(m_Current).Clip.Loop, before, now) && Holds(transition)) {
                Begin(transition, to);
                return;
            }
        }
    }
}

bool Animator::Holds(const AnimatorTransition& transition) const
{
    return std::all_of(transition.Conditions.begin(), transition.Conditions.end(),
                       [this](const AnimatorCondition& condition) { return Holds(condition); });
}

bool Animator::Holds(const AnimatorCondition& condition) const
{
    int index = m_Controller.FindParameter(condition.Parameter);
    if (index < 0 || static_cast<size_t>(index) >= m_Values.size()) {
        return false;
    }
    const ParameterValue& value = m_Values[static_cast<size_t>(index)];
    switch (m_Controller.Parameters[static_cast<size_t>(index)].Type) {
    case AnimatorParameterType::Trigger:
    case AnimatorParameterType::Bool:
        return condition.Mode == AnimatorConditionMode::If      ? value.Bool
               : condition.Mode == AnimatorConditionMode::IfNot ? !value.Bool
                                                                : false;
    case AnimatorParameterType::Float:
        switch (condition.Mode) {
        case AnimatorConditionMode::Greater:
            return value.Float > condition.Threshold;
        case AnimatorConditionMode::Less:
            return value.Float < condition.Threshold;
        case AnimatorConditionMode::Equals:
            return value.Float == condition.Threshold;
        case AnimatorConditionMode::NotEquals:
            return value.Float != condition.Threshold;
        default:
            return false;
        }
    case AnimatorParameterType::Int: {
        const int threshold = static_cast<int>(std::lround(condition.Threshold));
        switch (condition.Mode) {
        case AnimatorConditionMode::Greater:
            return static_cast<float>(value.Int) > condition.Threshold;
        case AnimatorConditionMode::Less:
            return static_cast<float>(value.Int) < condition.Threshold;
        case AnimatorConditionMode::Equals:
            return value.Int == threshold;
        case AnimatorConditionMode::NotEquals:
            return value.Int != threshold;
        default:
            return false;
        }
    }
    }
    return false;
}

void Animator::Begin(const AnimatorTransition& transition, int to)
{
    for (const AnimatorCondition& condition : transition.Conditions) {
        int index = m_Controller.FindParameter(condition.Parameter);
        if (index >= 0 &&
            m_Controller.Parameters[static_cast<size_t>(index)].Type == AnimatorParameterType::Trigger) {
            m_Values[static_cast<size_t>(index)].Bool = false;
        }
    }
    StartFade(to, transition.Duration, transition.Offset);
}

void Animator::StartFade(int to, float duration, float normalizedTime)
{
    if (duration <= 0.0f) {
        FireEvents(m_Current);
        m_Current = Enter(to, normalizedTime);
        m_InTransition = false;
        return;
    }
    m_Next = Enter(to, normalizedTime);
    m_FadeDuration = duration;
    m_FadeElapsed = 0.0f;
    m_InTransition = true;
}

void Animator::FireEvents(Playing& playing)
{
    const AnimationClip& clip = StateOf(playing).Clip;
    double from = playing.EventsTo;
    playing.EventsTo = playing.Time;
    detail::ForEachEventPassed(clip, from, playing.Time,
                               [this](const AnimationEvent& event) { Deliver(event); });
}

void Animator::Deliver(const AnimationEvent& event)
{
    int delivered = AnimationEvents::Deliver(gameObject(), event);
    if (!m_Events.Empty()) {
        m_Events.Invoke(event);
    } else if (delivered == 0) {
        WarnOnce("animation event '" + event.Function + "' has no receiver");
    }
}

void Animator::WritePose()
{
    auto sampleTime = [this](const Playing& playing) {
        const AnimationClip& clip = StateOf(playing).Clip;
        double length = clip.Duration();
        if (length <= 0.0) {
            return 0.0f;
        }
        double time = clip.Loop ? std::fmod(playing.Time, length) : std::min(playing.Time, length);
        return static_cast<float>(time < 0.0 ? time + length : time);
    };
    m_Pose.Reset(0);
    m_Pose.Sample(m_StateClips[static_cast<size_t>(m_Current.State)], StateOf(m_Current).Clip,
                  sampleTime(m_Current), 0);
    if (m_InTransition) {
        m_Pose.Reset(1);
        m_Pose.Sample(m_StateClips[static_cast<size_t>(m_Next.State)], StateOf(m_Next).Clip,
                      sampleTime(m_Next), 1);
        m_Pose.Blend(m_FadeDuration > 0.0f ? m_FadeElapsed / m_FadeDuration : 1.0f);
    }
    m_Pose.Apply();
}

} // namespace engine
