#include "game/pages/AboutUsView.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AppVersion.h"
#include "game/pages/PageButtons.h"
#include "game/sdk/SDKMgr.h"

#include <string>

namespace game {

void AboutUsView::Reflect(engine::TypeBuilder<AboutUsView>& b)
{
    b.Inherit<UIBase>()
        .Field("txtVersion", &AboutUsView::txtVersion)
        .Field("btnClose", &AboutUsView::btnClose)
        .Field("btnRate", &AboutUsView::btnRate)
        .Field("btnPrivacy", &AboutUsView::btnPrivacy);
}

void AboutUsView::OnAwake()
{
    RequireField(*this, txtVersion, "txtVersion").SetText(std::string(AppVersion()));
    RegAnimatedClick(*this, RequireField(*this, btnRate, "btnRate"), [] { SDKMgr::OpenMarketDetailPage(); });
    RegAnimatedClick(*this, RequireField(*this, btnPrivacy, "btnPrivacy"),
                     [] { SDKMgr::ShowPrivacyPolicy(); });
    RegAnimatedClick(*this, RequireField(*this, btnClose, "btnClose"), [this] { Close(); });
}

void AboutUsView::OnStart()
{
    RegisterPhoneClickBack();
}

void AboutUsView::OnPhoneClickBack()
{
    Close();
}

} // namespace game
