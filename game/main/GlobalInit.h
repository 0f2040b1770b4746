#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T> class TypeBuilder;
}

namespace game {

// The first scene's persistent helper: it keeps itself across every scene change, so plain classes can run
// their timed routines on it (`GlobalInit::Instance()->StartCoroutine(...)`), and it makes the on-screen log
// so that F1 shows it in every scene. A second one (from loading the first scene again) removes itself.
class GlobalInit final : public engine::Component
{
public:
    static constexpr const char* TypeName = "GlobalInit";

    GlobalInit() = default;
    GlobalInit(const GlobalInit&) = delete;
    GlobalInit& operator=(const GlobalInit&) = delete;

    static void Reflect(engine::TypeBuilder<GlobalInit>& builder);

    // The one instance, or null before the first scene made it (or after it was destroyed).
    static GlobalInit* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
