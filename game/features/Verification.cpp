#include "game/features/Verification.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/net/NetWork.h"
#include "game/net/NetWorkRequest.h"
#include "game/net/OrderMessages.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr const char* kNone = "no";

} // namespace

Verification::Verification()
{
    const std::string text = engine::PlayerPrefs::GetString(kKey, kNone);
    if (text == kNone) {
        return;
    }
    if (!FromJson(text, m_vPayArgs)) {
        engine::Log::Error(std::string("Verification: the stored key \"") + kKey +
                           "\" does not read as a list of orders; it is kept under \"" + kUnreadableKey +
                           "\" and the open orders start empty");
        engine::PlayerPrefs::SetString(kUnreadableKey, text);
        engine::PlayerPrefs::SetString(kKey, kNone);
        m_vPayArgs.clear();
    }
}

std::string Verification::ToJson(const std::vector<VPayArgs>& orders)
{
    nlohmann::json list = nlohmann::json::array();
    for (const VPayArgs& order : orders) {
        list.push_back({{"m_ProductCode", order.m_ProductCode},
                        {"m_Order_id", order.m_Order_id},
                        {"m_Amount", order.m_Amount}});
    }
    return nlohmann::json{{"vPayArgs", list}}.dump();
}

bool Verification::FromJson(const std::string& text, std::vector<VPayArgs>& orders)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return false;
    }
    const auto list = json.find("vPayArgs");
    if (list == json.end() || !list->is_array()) {
        return false;
    }
    std::vector<VPayArgs> read;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            return false;
        }
        VPayArgs order;
        for (auto [name, field] :
             {std::pair{"m_ProductCode", &order.m_ProductCode}, std::pair{"m_Order_id", &order.m_Order_id},
              std::pair{"m_Amount", &order.m_Amount}}) {
            const auto value = entry.find(name);
            if (value == entry.end() || !value->is_string()) {
                return false;
            }
            *field = value->get<std::string>();
        }
        read.push_back(std::move(order));
    }
    orders = std::move(read);
    return true;
}

void Verification::Store() const
{
    engine::PlayerPrefs::SetString(kKey, m_vPayArgs.empty() ? std::string(kNone) : ToJson(m_vPayArgs));
}

void Verification::Open(VPayArgs order)
{
    m_vPayArgs.push_back(std::move(order));
    Store();
    SendCheck(m_vPayArgs.back());
}

void Verification::Close(const std::string& orderId)
{
    const auto removed =
        std::remove_if(m_vPayArgs.begin(), m_vPayArgs.end(),
                       [&orderId](const VPayArgs& order) { return order.m_Order_id == orderId; });
    if (removed == m_vPayArgs.end()) {
        return;
    }
    m_vPayArgs.erase(removed, m_vPayArgs.end());
    std::erase(m_Asked, orderId);
    Store();
}

void Verification::CheckOpen()
{
    const std::vector<VPayArgs> open = m_vPayArgs;
    for (const VPayArgs& order : open) {
        if (!Checking(order.m_Order_id)) {
            SendCheck(order);
        }
    }
}

bool Verification::Checking(const std::string& orderId) const
{
    return std::find(m_Asked.begin(), m_Asked.end(), orderId) != m_Asked.end();
}

void Verification::SendCheck(const VPayArgs& order)
{
    if (!NetWork::HasInstance()) {
        return;
    }
    NetWork& network = NetWork::Instance();
    if (network.Servers()._url_Pay.empty()) {
        return;
    }
    m_Asked.push_back(order.m_Order_id);
    OrderCheck check;
    check.accountName = network.Common().userid;
    check.gameOrderId = order.m_Order_id;
    check.timestamp = engine::DateTime::UnixSecondsNow();
    check.goodsId = order.m_ProductCode;
    check.amount = order.m_Amount;
    const std::string orderId = order.m_Order_id;
    network.Post(network.Servers()._url_Pay, OrderMessages::OrderCheckForm(check, network.Servers()._payKey),
                 [orderId](const std::string& reply) {
                     if (NetWorkRequest::Status(reply) == "1") {
                         Verification::Instance().Close(orderId);
                         return;
                     }
                     // Left open: the next check of the open orders asks again.
                     std::erase(Verification::Instance().m_Asked, orderId);
                 });
}

} // namespace game
