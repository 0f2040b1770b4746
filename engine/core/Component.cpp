#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

#include <stdexcept>

namespace engine {

Component::Component() = default;

Component::~Component()
{
    // Keeps the object's name for messages about handles that outlive this component.
    if (m_GameObject) {
        Object::SetName(m_GameObject->Name());
    }
}

GameObject& Component::gameObject() const
{
    if (!m_GameObject) {
        throw std::logic_error(
            "this " + TypeName(typeid(*this)) +
            " is not attached to a GameObject yet: reach the object from Awake on, not from "
            "the constructor");
    }
    return *m_GameObject;
}

Transform& Component::transform() const
{
    return gameObject().transform();
}

const std::string& Component::Name() const
{
    return m_GameObject ? m_GameObject->Name() : Object::Name();
}

void Component::SetName(std::string name)
{
    gameObject().SetName(std::move(name));
}

const std::string& Component::Tag() const
{
    return gameObject().Tag();
}

bool Component::CompareTag(std::string_view tag) const
{
    return gameObject().CompareTag(tag);
}

Runtime& Component::OwnerRuntime() const
{
    return gameObject().scene().Owner();
}

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    if (!m_GameObject || !m_Awoken || m_DestroyCalled || !m_GameObject->ActiveInHierarchy()) {
        return;
    }
    if (enabled && !m_Live) {
        GoLive();
    } else if (!enabled && m_Live) {
        LeaveLive();
    }
}

void Component::GoLive()
{
    m_Live = true;
    Runtime::Invoke(*this, "OnEnable", [this] { OnEnable(); });
    if (m_Live) {
        OwnerRuntime().ComponentBecameLive(*this);
    }
}

void Component::LeaveLive()
{
    m_Live = false;
    OwnerRuntime().ComponentLeftLive();
    Runtime::Invoke(*this, "OnDisable", [this] { OnDisable(); });
}

CoroutineHandle Component::StartCoroutine(Coroutine routine)
{
    if (!m_GameObject || !m_GameObject->ActiveInHierarchy() || m_DestroyCalled) {
        Log::Error("coroutine of " + TypeName(typeid(*this)) + " not started: the object '" + Name() +
                   "' is inactive or being destroyed (start it once the object is active)");
        return {};
    }
    return OwnerRuntime().Coroutines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle)
{
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->Coroutines().Stop(handle);
    }
}

void Component::StopAllCoroutines()
{
    if (m_CoroutineCount > 0) {
        if (Runtime* runtime = Runtime::TryCurrent()) {
            runtime->Coroutines().StopAll(*this);
        }
    }
}

} // namespace engine
