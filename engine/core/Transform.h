#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class Space
{
    Self,
    World
};

// Position, rotation and scale of a GameObject and its place in the hierarchy; every GameObject has one.
// Coordinates are left-handed with y up and +z forward; Euler angles are degrees applied about z, then x,
// then y. World values are cached and recomputed only after something above them changed.
// Subclasses (the UI's RectTransform) get the virtual hooks below; a GameObject is created with one through
// `GameObject::Create<RectTransform>(...)` or `AddComponent<RectTransform>()`.
class Transform : public Component
{
public:
    Transform();
    ~Transform() override;

    const glm::vec3& LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    const glm::quat& Rotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The world scale as far as a scale can describe it (exact without skewing rotations below).
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the transform so that its +z points along `direction`.
    void SetForward(const glm::vec3& direction);

    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Directions turn with the rotation only; vectors also scale.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    void Translate(const glm::vec3& translation, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);
    // Turns +z towards the point, keeping +y as close to `worldUp` as it can.
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Empty for a root.
    Ref<Transform> Parent() const;
    // Moves this transform under `parent` (nullptr: to the root of its scene), as the last child. With
    // `worldPositionStays` the world position, rotation and scale are kept, else the local values. Moving
    // under an object of another scene moves the subtree to that scene. A parent inside this subtree is
    // refused with a logged error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(Transform& parent, bool worldPositionStays = true)
    {
        SetParent(&parent, worldPositionStays);
    }

    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(int index) const;
    // The position among the siblings (for a root: among its scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The descendant at a path of child names ("Panel/Buttons/Ok"), inactive ones included; empty if none.
    Ref<Transform> Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

protected:
    // Called after the local position, rotation or scale changed (world setters included).
    virtual void OnLocalValuesChanged() {}
    // Called after this transform got a new parent or became a root.
    virtual void OnParentChanged() {}
    // Called after a child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scene;

    void LocalValuesChanged();
    void MarkWorldDirty();
    void UpdateWorld() const;
    std::vector<Transform*>& Siblings() const;
    void NotifyParentChanged();
    void NotifyChildrenChanged();
    void TakeHierarchyFrom(Transform& previous);

    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;

    mutable glm::mat4 m_LocalToWorld{1.0f};
    mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_WorldDirty = true;
};

} // namespace engine
