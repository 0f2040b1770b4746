#include "game/main/SceneCtr.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIMgr.h"

namespace game {

void SceneCtr::Reflect(engine::TypeBuilder<SceneCtr>& builder)
{
    builder.Field("m_Canvas", &SceneCtr::m_Canvas)
        .Field("m_UIHide", &SceneCtr::m_UIHide)
        .Field("m_UIActive", &SceneCtr::m_UIActive)
        .Field("m_UIFirst", &SceneCtr::m_UIFirst);
}

void SceneCtr::OnAwake()
{
    UIMgr::Instance().SetCanvas(m_Canvas, m_UIHide, m_UIActive, m_UIFirst);
}

} // namespace game
