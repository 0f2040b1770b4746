#include "game/pages/SetView.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/pages/PageButtons.h"

namespace game {

void SetView::Reflect(engine::TypeBuilder<SetView>& b)
{
    b.Inherit<SettingsPage>()
        .Field("btnAboutUs", &SetView::btnAboutUs)
        .Field("btnFaceBook", &SetView::btnFaceBook);
}

void SetView::RegisterPageButtons()
{
    RegAnimatedClick(*this, RequireField(*this, btnAboutUs, "btnAboutUs"),
                     [this] { OpenUI("AboutUsView", false); });
    // The social page is not connected: the button only answers the press.
    RegAnimatedClick(*this, RequireField(*this, btnFaceBook, "btnFaceBook"));
}

} // namespace game
