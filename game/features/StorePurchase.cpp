#include "game/features/StorePurchase.h"

#include "engine/ui/Button.h"
#include "game/features/Verification.h"
#include "game/net/NetWorkMessages.h"
#include "game/sdk/SDKMgr.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

void SetClosable(const engine::Ref<engine::Button>& closeButton, bool closable)
{
    if (engine::Button* button = closeButton.TryGet()) {
        button->SetInteractable(closable);
    }
    if (UIMgr::HasInstance()) {
        UIMgr::Instance().SetCanBack(closable);
    }
}

} // namespace

std::string StorePurchase::AmountText(float amount)
{
    NetWorkData data;
    data.AddFloat("a", amount);
    return data.Text().substr(2);
}

void StorePurchase::Start(engine::Ref<engine::Button> closeButton, const std::string& productCode, float amount,
                          PaidAction onPaid)
{
    SetClosable(closeButton, false);
    SDKMgr::Pay(productCode, amount,
                [closeButton, productCode, amount, onPaid = std::move(onPaid)](bool paid, const std::string& text) {
                    SetClosable(closeButton, true);
                    if (!paid) {
                        SDKMgr::ShowToast(text.empty() ? std::string(kFailed) : text);
                        return;
                    }
                    Verification::Instance().Open({productCode, text, AmountText(amount)});
                    if (onPaid) {
                        onPaid(text);
                    }
                });
}

} // namespace game
