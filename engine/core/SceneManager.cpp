/*
 * Forwards each static call to whichever runtime is current at that moment and keeps no state of
 * its own. Without a current runtime, Runtime::Current() throws std::logic_error, so callers need
 * one to exist first.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Runtime.h"

namespace engine {

Scene& SceneManager::ActiveScene()
{
    return Runtime::Current().ActiveScene();
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode)
{
    Runtime::Current().LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    return Runtime::Current().LoadSceneAsync(name, mode);
}

int SceneManager::SceneCount()
{
    return Runtime::Current().SceneCount();
}

Scene& SceneManager::GetSceneAt(int index)
{
    return Runtime::Current().GetSceneAt(index);
}

Scene* SceneManager::GetSceneByName(std::string_view name)
{
    return Runtime::Current().GetSceneByName(name);
}

} // namespace engine
