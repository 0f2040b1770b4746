#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
} // namespace engine

namespace game {

// A store purchase started from a window. With an order server set (`server.*.order`), the order request
// opens the game's order first. While the order server and the store are asked, the window's close button is
// disabled and the back key is off; every answer enables both again, so no answer (paid, cancelled, failed,
// or the desktop's at-once "Store unavailable.") can leave a window that cannot be closed. A failure is shown
// as a toast with the store's text and nothing is granted; a paid order is kept for its check (Verification)
// and handed to `onPaid`.
class StorePurchase
{
public:
    StorePurchase() = delete;

    static constexpr const char* kFailed = "Purchase failed.";

    // What `onPaid` receives: the order's id (the order server's, else the store's answer text).
    using PaidAction = std::function<void(const std::string& orderId)>;

    static void Start(engine::Ref<engine::Button> closeButton, const std::string& productCode, float amount,
                      PaidAction onPaid);

    // The price as the order records write it: shortest decimal form (2.99).
    static std::string AmountText(float amount);

private:
    static void Pay(engine::Ref<engine::Button> closeButton, const std::string& productCode, float amount,
                    const std::string& gameOrderId, PaidAction onPaid);
};

} // namespace game
