#include "game/features/StorePurchase.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/features/Verification.h"
#include "game/net/NetWork.h"
#include "game/net/NetWorkMessages.h"
#include "game/net/OrderMessages.h"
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

void StorePurchase::Start(engine::Ref<engine::Button> closeButton, const std::string& productCode,
                          float amount, PaidAction onPaid)
{
    SetClosable(closeButton, false);
    if (!NetWork::HasInstance() || NetWork::Instance().Servers()._url_order.empty()) {
        Pay(std::move(closeButton), productCode, amount, {}, std::move(onPaid));
        return;
    }
    // The order server opens the game's order first; its id names the purchase in the pay server's check. A
    // failed or garbled answer leaves the store's own order id to name it.
    NetWork& network = NetWork::Instance();
    const std::string time = std::to_string(engine::DateTime::UnixSecondsNow());
    const std::string address =
        network.GetUrl(network.Servers()._url_order, time,
                       OrderMessages::OrderRequest(network.Common().userid, productCode, amount));
    network.PostUrl(
        address, [closeButton, productCode, amount, onPaid = std::move(onPaid)](const std::string& reply) {
            std::string error;
            const std::optional<Order> order = OrderMessages::ParseOrder(reply, &error);
            if (!order) {
                engine::Log::Warning("StorePurchase: the order request for " + productCode +
                                     " gave no order: " + error);
            }
            const std::string orderId = order && order->status == 1 ? order->data.order_id : std::string();
            Pay(closeButton, productCode, amount, orderId, onPaid);
        });
}

void StorePurchase::Pay(engine::Ref<engine::Button> closeButton, const std::string& productCode, float amount,
                        const std::string& gameOrderId, PaidAction onPaid)
{
    SDKMgr::Pay(productCode, amount,
                [closeButton, productCode, amount, gameOrderId,
                 onPaid = std::move(onPaid)](bool paid, const std::string& text) {
                    SetClosable(closeButton, true);
                    if (!paid) {
                        SDKMgr::ShowToast(text.empty() ? std::string(kFailed) : text);
                        return;
                    }
                    const std::string orderId = gameOrderId.empty() ? text : gameOrderId;
                    Verification::Instance().Open({productCode, orderId, AmountText(amount)});
                    if (onPaid) {
                        onPaid(orderId);
                    }
                });
}

} // namespace game
