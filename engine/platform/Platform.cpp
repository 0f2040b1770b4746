#include "engine/platform/Platform.h"

#include "engine/core/Runtime.h"

#include <utility>

namespace engine {

Platform::~Platform()
{
    RemoveFrameHooks(m_Runtime, m_Hooks);
}

void Platform::SetScript(InputScript script)
{
    m_Script = std::make_unique<ScriptPlayer>(std::move(script));
}

void Platform::InstallHooks(std::function<void()> present)
{
    m_Hooks = AddFrameHooks(m_Runtime, m_Step, std::move(present));
}

void Platform::QueueScriptEvents()
{
    if (m_Script) {
        m_Script->QueueFrameEvents(m_Runtime.UnscaledTime() + m_Step);
    }
}

void Platform::RunFrame()
{
    m_Runtime.Frame(m_Step);
    ++m_FramesRun;
}

} // namespace engine
