// Prefab and scene JSON: any text compiles into a tree or throws AssetError naming the file.
#include "FuzzSupport.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/PrefabTree.h"
#include "game/main/GameComponents.h"

#include <memory>
#include <string>

// libFuzzer calls this once per input. Only AssetError is caught, so any other exception leaves
// the function and is reported as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    // A static initialiser runs once per process, so the components are registered before the
    // first compile and not again for later inputs.
    static const bool s_Registered = [] {
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        return true;
    }();
    (void)s_Registered;
    const std::string_view text = fuzz::Text(data, size);
    for (engine::detail::TreeShape shape :
         {engine::detail::TreeShape::Prefab, engine::detail::TreeShape::Scene}) {
        // The try is inside the loop so that text refused as a prefab is still compiled as a
        // scene.
        try {
            (void)engine::detail::CompileTree(text, std::make_shared<const std::string>("fuzz.json"),
                                              "Fuzz/Fuzz", shape);
        } catch (const engine::AssetError&) {
        }
    }
    return 0;
}
