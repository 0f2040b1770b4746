#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/InlineRefList.h"
#include "engine/ui/PointerEventData.h"

#include <exception>
#include <string>

namespace engine {

// Sends one kind of event to the handlers on an object, or to the first object up the hierarchy that has
// one. A handler is an enabled component on an active object that implements the interface `H`; each
// handler on the object gets the event, and one that throws is logged without stopping the others.
class ExecuteEvents
{
public:
    ExecuteEvents() = delete;

    // Handlers of one kind on one object that fit without a heap allocation.
    static constexpr std::size_t kInlineHandlers = 8;

    template <class H> using Method = void (H::*)(PointerEventData&);

    template <class H> static bool CanHandle(const GameObject& object)
    {
        if (!object.ActiveInHierarchy()) {
            return false;
        }
        for (int i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = object.ComponentAt(i);
            if (component.IsActiveAndEnabled() && dynamic_cast<const H*>(&component)) {
                return true;
            }
        }
        return false;
    }

    // Sends to the handlers on `target`; false when it has none.
    template <class H> static bool Execute(GameObject* target, PointerEventData& data, Method<H> method)
    {
        if (!target || !target->ActiveInHierarchy()) {
            return false;
        }
        // Taken before any runs: a handler may add or remove components.
        InlineRefList<Component, kInlineHandlers> handlers;
        for (int i = 0; i < target->ComponentCount(); ++i) {
            Component& component = target->ComponentAt(i);
            if (component.IsActiveAndEnabled() && dynamic_cast<H*>(&component)) {
                handlers.Add(Ref<Component>(component));
            }
        }
        for (std::size_t i = 0; i < handlers.Size(); ++i) {
            Component* component = handlers[i].TryGet();
            if (!component || !component->IsActiveAndEnabled()) {
                continue;
            }
            try {
                (dynamic_cast<H*>(component)->*method)(data);
            } catch (const std::exception& error) {
                Log::Error(TypeName(typeid(*component)) + " on '" + component->Name() +
                           "' failed handling a pointer event: " + error.what());
            }
        }
        return !handlers.Empty();
    }

    // The first object from `root` upwards with a handler of `H`, or nullptr.
    template <class H> static GameObject* GetEventHandler(GameObject* root)
    {
        for (Transform* at = root ? &root->transform() : nullptr; at; at = at->Parent().TryGet()) {
            if (CanHandle<H>(at->gameObject())) {
                return &at->gameObject();
            }
        }
        return nullptr;
    }

    // Sends to the first object from `root` upwards with a handler; returns that object or nullptr.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, Method<H> method)
    {
        GameObject* handler = GetEventHandler<H>(root);
        Ref<GameObject> kept(handler);
        Execute<H>(handler, data, method);
        return kept.TryGet();
    }
};

} // namespace engine
