#include "game/ui/SetCanvas.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/system/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/UIMgr.h"

namespace game {

void SetCanvas::Reflect(engine::TypeBuilder<SetCanvas>& /*b*/) {}

void SetCanvas::Awake()
{
    if (engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>().TryGet()) {
        scaler->SetScreenMatchMode(engine::ScreenMatchMode::MatchWidthOrHeight);
        scaler->SetMatchWidthOrHeight(UIMgr::MatchFor(engine::Screen::Width(), engine::Screen::Height()));
    }
}

} // namespace game
