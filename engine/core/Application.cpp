#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

#include <utility>

namespace engine {

namespace {

std::filesystem::path& DataFolder()
{
    static std::filesystem::path s_Folder;
    return s_Folder;
}

} // namespace

void Application::Quit()
{
    Runtime::Current().Quit();
}

bool Application::IsQuitting()
{
    return Runtime::Current().IsQuitRequested();
}

bool Application::IsFocused()
{
    return Runtime::Current().IsFocused();
}

bool Application::IsPaused()
{
    return Runtime::Current().IsPaused();
}

const std::filesystem::path& Application::PersistentDataPath()
{
    return DataFolder();
}

void Application::SetPersistentDataPath(std::filesystem::path folder)
{
    DataFolder() = std::move(folder);
}

} // namespace engine
