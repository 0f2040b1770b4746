#include "engine/assets/SceneLoader.h"

#include "engine/assets/PrefabTree.h"
#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"

#include <memory>
#include <stdexcept>

namespace engine {

void SceneLoader::Install(Runtime& runtime)
{
    runtime.SetSceneBuilder([](Scene& scene, const std::string& name) { BuildFromFile(scene, name); });
}

void SceneLoader::Build(Scene& scene, std::string_view text, const std::string& source)
{
    if (&Runtime::Current().CreationScene() != &scene) {
        throw std::logic_error("SceneLoader::Build(" + source + "): '" + scene.Name() +
                               "' is not the scene being built; load scenes with SceneManager::LoadScene");
    }
    std::unique_ptr<detail::PrefabTree> tree =
        detail::CompileTree(text, std::make_shared<const std::string>(source), {}, detail::TreeShape::Scene);
    detail::BuildTree(*tree, nullptr);
}

void SceneLoader::BuildFromFile(Scene& scene, const std::string& name)
{
    std::string relative = "Scenes/" + name + ".json";
    std::optional<std::string> text = Resources::ReadAssetFile(relative);
    if (!text) {
        throw ResourceError("no scene '" + name + "': " + (Resources::Root() / relative).string() +
                            " is not there; check the name against the files in Scenes/");
    }
    Build(scene, *text, relative);
}

} // namespace engine
