#include "game/features/FeatureUi.h"

#include "engine/ui/Text.h"
#include "game/core/EventArgs.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace game::feature_ui {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (engine::GameObject* found = object.TryGet(); found && found->ActiveSelf() != shown) {
        found->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value)
{
    if (engine::Text* found = text.TryGet()) {
        found->SetText(std::move(value));
    }
}

void OpenAssetWindow(UIBase& opener, AssetChangeArgs args)
{
    // The popup opens in the granting window's own layer, opened last and so over it: a window in the
    // top-most layer grants rewards too, and a popup in a lower layer would be hidden behind it.
    engine::Ref<engine::Transform> parent = opener.transform().Parent();
    if (!parent && UIMgr::HasInstance()) {
        parent = UIMgr::Instance().Second();
    }
    if (engine::Ref<UIBase> window = opener.OpenUI("WindowsView", false, parent.TryGet())) {
        window->Show(UIArg(args));
        return;
    }
    if (args.closeAction) {
        args.closeAction();
    }
}

} // namespace game::feature_ui
