#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The current runtime's scene functions, for game code (see Runtime for what each one does).
class SceneManager
{
public:
    static Scene& ActiveScene();
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static int SceneCount();
    static Scene& GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
};

} // namespace engine
