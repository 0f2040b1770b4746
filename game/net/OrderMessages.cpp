/*
 * Builds the texts a store purchase sends and reads the reply to the first of them. OrderRequest
 * gives the data text, and ParseOrder turns the answer into an Order or a reason for refusing it.
 * For the later check, OrderCheckForm signs what OrderCheckSignText builds from the same
 * OrderCheck.
 */
#include "game/net/OrderMessages.h"

#include "game/net/NetWorkRequest.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

std::string Quoted(std::string_view name, std::string_view value)
{
    return std::string(name) + "=\"" + std::string(value) + "\"";
}

} // namespace

// Account "a1", item "gem" and 2.99f give
// "devOS=1&pf_id=2&channel_id=5&account_id=a1&itemId=gem&money=2.99", not yet encoded or signed.
std::string OrderMessages::OrderRequest(std::string_view accountId, std::string_view itemId, float money)
{
    NetWorkData data;
    data.Add("devOS", 1)
        .Add("pf_id", 2)
        .Add("channel_id", 5)
        .Add("account_id", accountId)
        .Add("itemId", itemId);
    data.AddFloat("money", money);
    return data.Text();
}

std::optional<Order> OrderMessages::ParseOrder(std::string_view reply, std::string* error)
{
    // The last argument turns parse exceptions off; malformed text gives a discarded value
    // instead, tested below.
    const nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
    const auto fail = [error](std::string why) -> std::optional<Order> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    if (json.is_discarded() || !json.is_object()) {
        return fail("the order reply is not a JSON object");
    }
    Order order;
    const auto status = json.find("status");
    if (status == json.end() || !status->is_number_integer()) {
        return fail("the order reply has no whole-number \"status\"");
    }
    order.status = status->get<std::int32_t>();
    // Only the status is required: {"status":0} yields an Order with empty texts and time 0, so
    // callers must look at the status before using the data.
    if (const auto data = json.find("data"); data != json.end() && data->is_object()) {
        order.data.order_id = data->value("order_id", std::string());
        order.data.url = data->value("url", std::string());
        if (const auto time = data->find("time"); time != data->end() && time->is_number_integer()) {
            order.data.time = time->get<std::int32_t>();
        }
    }
    return order;
}

std::string OrderMessages::OrderCheckSignText(const OrderCheck& check)
{
    return Quoted("accountName", check.accountName) + "&" + Quoted("amount", check.amount) + "&" +
           Quoted("currency", check.currency) + "&" + Quoted("gameOrderId", check.gameOrderId) + "&" +
           Quoted("goodsId", check.goodsId) + "&" + Quoted("payChannelId", std::to_string(kPayChannelId));
}

std::vector<engine::HttpFormField> OrderMessages::OrderCheckForm(const OrderCheck& check,
                                                                 std::string_view payKey)
{
    // One string serves both the form field and the signature. The timestamp is not part of the
    // signed text; Sign takes it separately.
    const std::string timestamp = std::to_string(check.timestamp);
    return {
        {"payChannelId", std::to_string(kPayChannelId)},
        {"accountName", check.accountName},
        {"gameOrderId", check.gameOrderId},
        {"timestamp", timestamp},
        {"currency", check.currency},
        {"goodsId", check.goodsId},
        {"amount", check.amount},
        {"sign", NetWorkRequest::Sign(OrderCheckSignText(check), timestamp, payKey)},
    };
}

} // namespace game
