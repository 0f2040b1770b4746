#pragma once

#include <string>
#include <string_view>

namespace engine {

class Runtime;
class Scene;

// Builds scenes from scene JSON, `<assets>/Scenes/<name>.json`: {"objects": [ ...objects... ]}, each object
// written as in a prefab (nested prefabs included). References in a scene are paths starting with a root
// object's name ("Canvas/Panel/Ok").
class SceneLoader
{
public:
    SceneLoader() = delete;

    // Makes `runtime` build every scene that has no builder of its own from its file, so that
    // `SceneManager::LoadScene("Startup")` reads Scenes/Startup.json.
    static void Install(Runtime& runtime);

    // Builds scene JSON `text` into `scene`, which must be the scene the runtime is building. `source` names
    // the text in errors. Throws AssetError; then nothing of it is left in the scene.
    static void Build(Scene& scene, std::string_view text, const std::string& source);
    // The same from Scenes/<name>.json; ResourceError when there is no such file.
    static void BuildFromFile(Scene& scene, const std::string& name);
};

} // namespace engine
