#pragma once

#include "engine/core/Runtime.h"

#include <memory>

namespace engine::detail {

// One instance of a frame service (the tween manager, the animation system) per runtime. It is made on
// first use and held only by its hook in the runtime's frame phase `T::kPhase` (at `T::kHookOrder`), so it
// goes when its runtime goes and the next runtime starts with a fresh one. `T` is made from the Runtime and
// has `Step()`, which the hook calls once a frame.
template <class T> class RuntimeService
{
public:
    // Throws std::logic_error when there is no runtime.
    static T& Current()
    {
        Runtime& runtime = Runtime::Current();
        if (T* existing = Find(runtime)) {
            return *existing;
        }
        auto service = std::make_shared<T>(runtime);
        s_Instance = service;
        s_Owner = &runtime;
        runtime.PhaseHooks(T::kPhase).Add([service] { service->Step(); }, T::kHookOrder);
        return *service;
    }

    // The service of the current runtime if it was made; nullptr otherwise.
    static T* TryCurrent()
    {
        Runtime* runtime = Runtime::TryCurrent();
        return runtime ? Find(*runtime) : nullptr;
    }

private:
    static T* Find(Runtime& runtime)
    {
        std::shared_ptr<T> locked = s_Instance.lock();
        return locked && s_Owner == &runtime ? locked.get() : nullptr;
    }

    static inline std::weak_ptr<T> s_Instance;
    static inline const Runtime* s_Owner = nullptr;
};

} // namespace engine::detail
