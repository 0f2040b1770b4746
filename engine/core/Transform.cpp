#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace engine {

namespace {

float SafeDivide(float value, float by)
{
    return std::abs(by) < 1e-12f ? value : value / by;
}

void CollectSubtree(Transform& root, std::vector<Transform*>& out)
{
    out.push_back(&root);
    for (int i = 0; i < root.ChildCount(); ++i) {
        CollectSubtree(root.GetChild(i), out);
    }
}

} // namespace

Transform::Transform() = default;

Transform::~Transform() = default;

void Transform::SetLocalPosition(const glm::vec3& position)
{
    m_LocalPosition = position;
    LocalValuesChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation)
{
    m_LocalRotation = glm::normalize(rotation);
    LocalValuesChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale)
{
    m_LocalScale = scale;
    LocalValuesChanged();
}

glm::vec3 Transform::LocalEulerAngles() const
{
    return Quaternion::EulerAngles(m_LocalRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees)
{
    SetLocalRotation(Quaternion::Euler(degrees));
}

glm::vec3 Transform::Position() const
{
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& position)
{
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

const glm::quat& Transform::Rotation() const
{
    UpdateWorld();
    return m_WorldRotation;
}

void Transform::SetRotation(const glm::quat& rotation)
{
    SetLocalRotation(m_Parent ? glm::inverse(m_Parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
{
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(position) : position;
    m_LocalRotation = glm::normalize(m_Parent ? glm::inverse(m_Parent->Rotation()) * rotation : rotation);
    LocalValuesChanged();
}

glm::vec3 Transform::EulerAngles() const
{
    return Quaternion::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees)
{
    SetRotation(Quaternion::Euler(degrees));
}

glm::vec3 Transform::LossyScale() const
{
    glm::mat3 unrotated = glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(LocalToWorldMatrix());
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

const glm::mat4& Transform::LocalToWorldMatrix() const
{
    UpdateWorld();
    return m_LocalToWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const
{
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Forward() const
{
    return Rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::Right() const
{
    return Rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::Up() const
{
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction)
{
    SetRotation(Quaternion::LookRotation(direction));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const
{
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const
{
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const
{
    return glm::inverse(Rotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const
{
    return glm::mat3(LocalToWorldMatrix()) * vector;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const
{
    return glm::mat3(WorldToLocalMatrix()) * vector;
}

void Transform::Translate(const glm::vec3& translation, Space relativeTo)
{
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo)
{
    glm::quat turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_LocalRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo)
{
    glm::quat turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_LocalRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp)
{
    glm::vec3 direction = worldPosition - Position();
    if (glm::length(direction) > 1e-6f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp)
{
    LookAt(target.Position(), worldUp);
}

Ref<Transform> Transform::Parent() const
{
    return Ref<Transform>(m_Parent);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == m_Parent) {
        return;
    }
    // A subtree being torn down is deleted as it was collected: a part moved out would stay behind dead.
    if (gameObject().m_Dying) {
        Log::Error("cannot move '" + Name() + "': it is being destroyed");
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot move '" + Name() + "' under '" + parent->Name() +
                   "': that object is inside its own subtree");
        return;
    }
    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();
    Transform* oldParent = m_Parent;
    std::vector<Transform*>& oldSiblings = Siblings();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));

    m_Parent = parent;
    Scene& target = parent ? parent->gameObject().scene() : gameObject().scene();
    if (&target != &gameObject().scene()) {
        target.Owner().MoveSubtreeToScene(gameObject(), target);
    }
    if (parent) {
        parent->m_Children.push_back(this);
    } else {
        target.AddRoot(*this);
    }
    MarkWorldDirty();
    if (worldPositionStays) {
        m_LocalPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        m_LocalRotation =
            glm::normalize(parent ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        m_LocalScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                        SafeDivide(worldScale.z, parentScale.z)};
        OnLocalValuesChanged();
    }
    NotifyParentChanged();
    if (oldParent) {
        oldParent->NotifyChildrenChanged();
    }
    if (parent) {
        parent->NotifyChildrenChanged();
    }
    gameObject().RefreshActiveState();
}

Transform& Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range("child index " + std::to_string(index) + " is out of range: '" + Name() +
                                "' has " + std::to_string(ChildCount()) + " children");
    }
    return *m_Children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const
{
    const std::vector<Transform*>& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    std::vector<Transform*>& siblings = Siblings();
    int last = static_cast<int>(siblings.size()) - 1;
    int target = std::clamp(index, 0, last);
    int current = GetSiblingIndex();
    if (target == current) {
        return;
    }
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, this);
    if (m_Parent) {
        m_Parent->NotifyChildrenChanged();
    }
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

Ref<Transform> Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) {
            continue;
        }
        auto found = std::find_if(at->m_Children.begin(), at->m_Children.end(),
                                  [name](const Transform* child) { return child->Name() == name; });
        if (found == at->m_Children.end()) {
            return {};
        }
        at = *found;
    }
    return Ref<Transform>(const_cast<Transform*>(at));
}

Transform& Transform::Root()
{
    Transform* at = this;
    while (at->m_Parent) {
        at = at->m_Parent;
    }
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* at = this; at; at = at->m_Parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::LocalValuesChanged()
{
    MarkWorldDirty();
    OnLocalValuesChanged();
}

void Transform::MarkWorldDirty()
{
    // A dirty transform's descendants are all dirty already.
    if (m_WorldDirty) {
        return;
    }
    m_WorldDirty = true;
    for (Transform* child : m_Children) {
        child->MarkWorldDirty();
    }
}

void Transform::UpdateWorld() const
{
    if (!m_WorldDirty) {
        return;
    }
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_LocalPosition) * glm::mat4_cast(m_LocalRotation) *
                      glm::scale(glm::mat4(1.0f), m_LocalScale);
    if (m_Parent) {
        m_LocalToWorld = m_Parent->LocalToWorldMatrix() * local;
        m_WorldRotation = glm::normalize(m_Parent->Rotation() * m_LocalRotation);
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_WorldDirty = false;
}

std::vector<Transform*>& Transform::Siblings() const
{
    return m_Parent ? m_Parent->m_Children : gameObject().scene().m_Roots;
}

void Transform::NotifyParentChanged()
{
    OnParentChanged();
    std::vector<Transform*> subtree;
    CollectSubtree(*this, subtree);
    std::vector<Ref<Component>> listeners;
    for (Transform* transform : subtree) {
        GameObject& object = transform->gameObject();
        for (int i = 1; i < object.ComponentCount(); ++i) {
            if (object.ComponentAt(i).m_Awoken) {
                listeners.emplace_back(object.ComponentAt(i));
            }
        }
    }
    for (const Ref<Component>& ref : listeners) {
        if (Component* component = ref.TryGet()) {
            Runtime::Invoke(*component, "OnTransformParentChanged",
                            [component] { component->OnTransformParentChanged(); });
        }
    }
}

void Transform::NotifyChildrenChanged()
{
    OnChildrenChanged();
    // The listeners are gathered before any is called, since a handler may add or remove components. An
    // object has a few, so they are gathered on the stack; a re-ordered child (a window brought to the front)
    // then costs no allocation.
    constexpr int kOnStack = 16;
    std::array<Ref<Component>, kOnStack> onStack;
    std::vector<Ref<Component>> beyond;
    GameObject& object = gameObject();
    int count = 0;
    for (int i = 1; i < object.ComponentCount(); ++i) {
        if (object.ComponentAt(i).m_Awoken) {
            if (count < kOnStack) {
                onStack[static_cast<size_t>(count)] = Ref<Component>(object.ComponentAt(i));
            } else {
                beyond.emplace_back(object.ComponentAt(i));
            }
            ++count;
        }
    }
    auto notify = [](const Ref<Component>& ref) {
        if (Component* component = ref.TryGet()) {
            Runtime::Invoke(*component, "OnTransformChildrenChanged",
                            [component] { component->OnTransformChildrenChanged(); });
        }
    };
    for (int i = 0; i < std::min(count, kOnStack); ++i) {
        notify(onStack[static_cast<size_t>(i)]);
    }
    for (const Ref<Component>& ref : beyond) {
        notify(ref);
    }
}

void Transform::TakeHierarchyFrom(Transform& previous)
{
    m_LocalPosition = previous.m_LocalPosition;
    m_LocalRotation = previous.m_LocalRotation;
    m_LocalScale = previous.m_LocalScale;
    m_Parent = previous.m_Parent;
    std::vector<Transform*>& siblings = previous.Siblings();
    *std::find(siblings.begin(), siblings.end(), &previous) = this;
    m_Children = std::move(previous.m_Children);
    previous.m_Children.clear();
    for (Transform* child : m_Children) {
        child->m_Parent = this;
        child->MarkWorldDirty();
    }
    m_WorldDirty = true;
}

} // namespace engine
