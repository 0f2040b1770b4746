/*
 * Turns clip curves into writes on objects. AddClip resolves each curve once to a channel, and
 * channels that are parts of the same property share a group, so that a vector or colour is
 * written in one go. Per frame, the expected order is Reset, Sample into buffer 0 (and buffer 1
 * for a cross-fade), Blend, then Apply, which reads buffer 0 only. The set flags beside the values
 * tell a sampled 0 from a channel that no clip touched.
 */
#include "engine/anim/AnimationPose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace engine::detail {

namespace {

struct PropertyName
{
    std::string_view Base;
    int Axis = -1;
};

// Splits off a one-letter suffix: "localPosition.y" gives "localPosition" and 1, "color.b" gives
// "color" and 2. Anything else, such as "fillAmount", comes back whole with axis -1. Base is a
// view into the given string, which has to outlive it.
PropertyName Split(std::string_view property)
{
    size_t dot = property.rfind('.');
    if (dot == std::string_view::npos || dot + 2 != property.size()) {
        return {property, -1};
    }
    std::string_view axes = "xyzw";
    std::string_view channels = "rgba";
    char last = property.back();
    size_t axis = axes.find(last);
    if (axis == std::string_view::npos) {
        axis = channels.find(last);
    }
    return axis == std::string_view::npos ? PropertyName{property, -1}
                                          : PropertyName{property.substr(0, dot), static_cast<int>(axis)};
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    for (std::string_view each : names) {
        if (name == each) {
            return true;
        }
    }
    return false;
}

} // namespace

void AnimationPose::Clear()
{
    // Clip numbers count from 0 again after this, so numbers handed out by earlier AddClip calls
    // no longer apply.
    m_Groups.clear();
    m_Channels.clear();
    m_ClipChannels.clear();
    for (int i = 0; i < 2; ++i) {
        m_Values[i].clear();
        m_Set[i].clear();
    }
}

int AnimationPose::AddClip(const AnimationClip& clip, Transform& root, const std::string& owner)
{
    std::vector<int> channels;
    channels.reserve(clip.Curves.size());
    for (const ClipCurve& curve : clip.Curves) {
        channels.push_back(ChannelFor(curve, root, owner));
    }
    m_ClipChannels.push_back(std::move(channels));
    // Binding may have added channels, so both buffers grow to match. Channels that existed before
    // keep their values, and new ones start unset.
    for (int i = 0; i < 2; ++i) {
        m_Values[i].resize(m_Channels.size(), 0.0f);
        m_Set[i].resize(m_Channels.size(), 0);
    }
    return static_cast<int>(m_ClipChannels.size()) - 1;
}

int AnimationPose::ChannelFor(const ClipCurve& curve, Transform& root, const std::string& owner)
{
    Ref<Transform> target =
        curve.Path.empty() || curve.Path == "." ? Ref<Transform>(root) : root.Find(curve.Path);
    if (!target) {
        Log::Warning(owner + ": clip curve path '" + curve.Path + "' leads to no object below '" +
                     root.Name() + "'; the curve is left out");
        return -1;
    }
    PropertyName name = Split(curve.Property);
    Group group;
    group.Target = target;
    if (IsOneOf(name.Base, {"localPosition", "m_LocalPosition"}) && name.Axis >= 0 && name.Axis < 3) {
        group.What = Kind::Position;
    } else if (IsOneOf(name.Base, {"localEulerAngles", "localEulerAnglesRaw", "m_LocalEulerAngles"}) &&
               name.Axis >= 0 && name.Axis < 3) {
        group.What = Kind::Euler;
    } else if (IsOneOf(name.Base, {"localScale", "m_LocalScale"}) && name.Axis >= 0 && name.Axis < 3) {
        group.What = Kind::Scale;
    } else if (IsOneOf(curve.Property, {"active", "m_IsActive"})) {
        group.What = Kind::Active;
        // The property has no axis suffix, so its single number goes into the group's first slot.
        name.Axis = 0;
    } else {
        // Whatever is not a transform property or the active flag is looked up among the
        // registered ones: as a colour when it has a suffix, otherwise as a single number under
        // its full name.
        bool color = name.Axis >= 0;
        std::string_view propertyName = color ? name.Base : std::string_view(curve.Property);
        Component* component = nullptr;
        group.Property = AnimatedProperties::Find(target->gameObject(), propertyName, color, component);
        if (!group.Property) {
            Log::Warning(owner + ": clip curve property '" + curve.Property + "' is not animatable on '" +
                         target->Name() + "'; the curve is left out");
            return -1;
        }
        group.What = color ? Kind::Color : Kind::Float;
        group.Owner = Ref<Component>(component);
        name.Axis = color ? name.Axis : 0;
    }
    // The channel of an equal group, or a new one.
    int groupIndex = -1;
    for (size_t i = 0; i < m_Groups.size(); ++i) {
        const Group& each = m_Groups[i];
        // Curves for x and y of one position meet here in one group. Registered properties must
        // also match by their descriptor, since one object can have several.
        if (each.What == group.What && each.Target == group.Target && each.Property == group.Property) {
            groupIndex = static_cast<int>(i);
            break;
        }
    }
    if (groupIndex < 0) {
        // Taken when the group is first created, before this binding has written anything; later
        // clips that animate the same angles reuse this base.
        group.BoundEuler = target->LocalEulerAngles();
        m_Groups.push_back(group);
        groupIndex = static_cast<int>(m_Groups.size()) - 1;
    }
    // A second clip animating the same number gets the existing channel, which is what lets Blend
    // mix the two clips index by index.
    int& channel = m_Groups[static_cast<size_t>(groupIndex)].Channels[name.Axis];
    if (channel < 0) {
        channel = static_cast<int>(m_Channels.size());
        m_Channels.emplace_back(groupIndex, name.Axis);
    }
    return channel;
}

void AnimationPose::Reset(int buffer)
{
    // Clearing the flags is enough: values left behind are not read while their flag is 0.
    std::fill(m_Set[buffer].begin(), m_Set[buffer].end(), 0);
}

void AnimationPose::Sample(int clipIndex, const AnimationClip& clip, float time, int buffer)
{
    if (clipIndex < 0 || static_cast<size_t>(clipIndex) >= m_ClipChannels.size()) {
        return;
    }
    const std::vector<int>& channels = m_ClipChannels[static_cast<size_t>(clipIndex)];
    // The clip must have its curves in the order they had when bound, as channels are matched to
    // curves by position. Curves bound to -1 are skipped.
    for (size_t i = 0; i < channels.size() && i < clip.Curves.size(); ++i) {
        if (int channel = channels[i]; channel >= 0) {
            m_Values[buffer][static_cast<size_t>(channel)] = clip.Curves[i].Curve.Evaluate(time);
            m_Set[buffer][static_cast<size_t>(channel)] = 1;
        }
    }
}

void AnimationPose::Blend(float weight)
{
    for (size_t i = 0; i < m_Channels.size(); ++i) {
        // With 2 in buffer 0, 6 in buffer 1 and weight 0.25 the result is 3. A channel set only in
        // buffer 1 is taken over in full, whatever the weight.
        if (m_Set[0][i] && m_Set[1][i]) {
            m_Values[0][i] += (m_Values[1][i] - m_Values[0][i]) * weight;
        } else if (m_Set[1][i]) {
            m_Values[0][i] = m_Values[1][i];
            m_Set[0][i] = 1;
        }
    }
}

void AnimationPose::Apply()
{
    for (const Group& group : m_Groups) {
        ApplyGroup(group);
    }
}

void AnimationPose::ApplyGroup(const Group& group)
{
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    bool set[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        if (int channel = group.Channels[i]; channel >= 0 && m_Set[0][static_cast<size_t>(channel)]) {
            values[i] = m_Values[0][static_cast<size_t>(channel)];
            set[i] = any = true;
        }
    }
    Transform* target = group.Target.TryGet();
    // Nothing is written for a group without sampled values or whose target is gone.
    if (!any || !target) {
        return;
    }
    // Replaces just the sampled axes: if only y was set, x and z stay as they were in the vector
    // passed in.
    auto merge = [&](glm::vec3 v) {
        for (int i = 0; i < 3; ++i) {
            if (set[i]) {
                v[i] = values[i];
            }
        }
        return v;
    };
    switch (group.What) {
    case Kind::Position:
        target->SetLocalPosition(merge(target->LocalPosition()));
        break;
    case Kind::Euler:
        target->SetLocalEulerAngles(merge(group.BoundEuler));
        break;
    case Kind::Scale:
        target->SetLocalScale(merge(target->LocalScale()));
        break;
    case Kind::Active:
        // Calls SetActive only on a change, so a constant curve does not repeat the call every
        // frame.
        if (bool active = values[0] > 0.5f; target->gameObject().ActiveSelf() != active) {
            target->gameObject().SetActive(active);
        }
        break;
    case Kind::Color:
        if (Component* owner = group.Owner.TryGet()) {
            // Starts from the component's present colour, so that a clip animating only alpha
            // leaves red, green and blue alone.
            Color c = group.Property->GetColor(*owner);
            float* channels[4] = {&c.R, &c.G, &c.B, &c.A};
            for (int i = 0; i < 4; ++i) {
                if (set[i]) {
                    *channels[i] = values[i];
                }
            }
            group.Property->SetColor(*owner, c);
        }
        break;
    case Kind::Float:
        if (Component* owner = group.Owner.TryGet()) {
            group.Property->SetFloat(*owner, values[0]);
        }
        break;
    }
}

} // namespace engine::detail
