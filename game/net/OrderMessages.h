#pragma once

#include "engine/net/HttpClient.h"
#include "game/net/NetWorkMessages.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The order server's reply to an order request: its status and the order it opened.
struct OrderData
{
    std::string order_id;
    std::int32_t time = 0;
    std::string url;
};

struct Order
{
    std::int32_t status = 0;
    OrderData data;
};

// One store purchase whose receipt the pay server has still to check.
struct OrderCheck
{
    std::string accountName;
    std::string gameOrderId;
    std::int64_t timestamp = 0;
    std::string currency = "USD";
    std::string goodsId;
    std::string amount;
};

// The two messages of a store purchase: the order request (a signed GET to the order server, like the
// reports) and the order check (a form POST to the pay server, signed with the payment key).
class OrderMessages
{
public:
    OrderMessages() = delete;

    static constexpr std::int32_t kPayChannelId = 101;

    // devOS=1&pf_id=2&channel_id=5&account_id=..&itemId=..&money=..
    static std::string OrderRequest(std::string_view accountId, std::string_view itemId, float money);
    // The reply of an order request; empty for a reply that is not such an object (named in `error`).
    static std::optional<Order> ParseOrder(std::string_view reply, std::string* error = nullptr);

    // The text the order check signs: accountName, amount, currency, gameOrderId, goodsId and payChannelId,
    // each as name="value", joined by "&".
    static std::string OrderCheckSignText(const OrderCheck& check);
    // The form fields of the order check, `sign` last: the signature of the text above with `payKey`.
    static std::vector<engine::HttpFormField> OrderCheckForm(const OrderCheck& check,
                                                             std::string_view payKey);
};

} // namespace game
