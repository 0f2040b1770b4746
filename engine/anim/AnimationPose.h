#pragma once

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class GameObject;
class Transform;

namespace detail {

// The values a player's clips animate below its object, found once: clips are bound when the player
// starts, each curve to one channel (one number of one property of one object), and each frame the clips
// shown are sampled into a buffer, blended when cross-fading, and written to the objects. Writing reads the
// properties' other numbers fresh (the Euler angles from the pose they had when bound, since angles read
// back from a rotation may come out as another triple) and leaves values no clip set alone. Nothing is
// allocated per frame.
class AnimationPose
{
public:
    // Binds the clip's curves below `root`; returns the clip's number for Sample. Paths or properties that
    // lead nowhere are warned about once (naming `owner`) and left out.
    int AddClip(const AnimationClip& clip, Transform& root, const std::string& owner);
    void Clear();

    // Forgets what the buffer held.
    void Reset(int buffer);
    // The clip's values at `time` (seconds into it) into the buffer, 0 or 1.
    void Sample(int clipIndex, const AnimationClip& clip, float time, int buffer);
    // Buffer 0 moves toward buffer 1 by `weight`; a channel only one of them set keeps that value.
    void Blend(float weight);
    // Writes buffer 0 to the objects.
    void Apply();

private:
    enum class Kind
    {
        Position,
        Euler,
        Scale,
        Active,
        Color,
        Float
    };
    struct Group
    {
        Kind What = Kind::Position;
        Ref<Transform> Target;
        Ref<Component> Owner;
        const AnimatedProperty* Property = nullptr;
        glm::vec3 BoundEuler{0.0f};
        int Channels[4] = {-1, -1, -1, -1};
    };

    int ChannelFor(const ClipCurve& curve, Transform& root, const std::string& owner);
    void ApplyGroup(const Group& group);

    std::vector<Group> m_Groups;
    // Per channel: its group and which of the group's numbers it is.
    std::vector<std::pair<int, int>> m_Channels;
    // Per bound clip: the channel of each curve, -1 for none.
    std::vector<std::vector<int>> m_ClipChannels;
    std::vector<float> m_Values[2];
    std::vector<unsigned char> m_Set[2];
};

} // namespace detail

} // namespace engine
