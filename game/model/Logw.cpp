#include "game/model/Logw.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void Logw::Reflect(engine::TypeBuilder<Logw>& builder)
{
    builder.Field("isEnable", &Logw::isEnable);
}

void Logw::Log(std::string_view value)
{
    engine::Log::Info(value);
    if (Logw* logw = HasInstance() ? &Instance() : nullptr; logw != nullptr && logw->isEnable) {
        logw->Append(value);
    }
}

std::string Logw::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        text += i == 0 ? "" : "\n";
        text += m_Lines[i];
    }
    return text;
}

void Logw::Update()
{
    ++m_Frames;
    m_Elapsed += engine::Time::UnscaledDeltaTime();
    if (m_Elapsed >= kFpsInterval) {
        m_Fps = static_cast<float>(m_Frames) / m_Elapsed;
        m_Frames = 0;
        m_Elapsed = 0.0f;
    }
}

void Logw::Append(std::string_view line)
{
    if (m_Lines.size() >= kMaxLines) {
        m_Lines.pop_front();
    }
    m_Lines.emplace_back(line);
}

} // namespace game
