#include "engine/core/Application.h"

#include "engine/core/Runtime.h"

namespace engine {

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

} // namespace engine
