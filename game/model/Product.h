#pragma once

#include "game/config/ReceiveType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class ProductData;

// One pack of the diamond shop: its row of "ProductData.txt", the store name and price of the player's price
// tier, and whether it was bought (stored under "m_IsShoped" followed by the id).
class Product
{
public:
    // Reads row `id` of the table and the stored bought flag; the tier-1 name and price are in force.
    Product(const ProductData& table, int32_t id);
    Product(const Product&) = delete;
    Product& operator=(const Product&) = delete;

    int32_t ID() const { return m_ID; }
    bool IsRepeat() const { return m_IsRepeat; }
    const std::string& T1_ProductName() const { return m_T1_ProductName; }
    const std::string& T2_ProductName() const { return m_T2_ProductName; }
    const std::string& T3_ProductName() const { return m_T3_ProductName; }
    float T1_Amount() const { return m_T1_Amount; }
    float T2_Amount() const { return m_T2_Amount; }
    float T3_Amount() const { return m_T3_Amount; }
    game::ReceiveType ReceiveType() const { return m_ReceiveType; }
    int32_t Gold_ReceiveNum() const { return m_Gold_ReceiveNum; }
    int32_t Diamond_ReceiveNum() const { return m_Diamond_ReceiveNum; }
    int32_t Stamina_ReceiveNum() const { return m_Stamina_ReceiveNum; }
    bool RemoveAds() const { return m_RemoveAds; }
    const std::string& Discount() const { return m_Discount; }
    const std::string& IconName() const { return m_IconName; }

    bool IsShoped() const { return m_IsShoped; }
    void SetIsShoped(bool shoped);

    // The store product name and the price in US dollars of the tier in force.
    const std::string& ProductName() const { return m_ProductName; }
    float Amount() const { return m_Amount; }
    // Puts the name and price of tier "1", "2" or "3" in force; any other text changes nothing (false).
    [[nodiscard]] bool SelectTier(std::string_view tier);

private:
    int32_t m_ID = 0;
    bool m_IsRepeat = false;
    std::string m_T1_ProductName;
    std::string m_T2_ProductName;
    std::string m_T3_ProductName;
    float m_T1_Amount = 0.0f;
    float m_T2_Amount = 0.0f;
    float m_T3_Amount = 0.0f;
    game::ReceiveType m_ReceiveType = game::ReceiveType::Gold;
    int32_t m_Gold_ReceiveNum = 0;
    int32_t m_Diamond_ReceiveNum = 0;
    int32_t m_Stamina_ReceiveNum = 0;
    bool m_RemoveAds = false;
    std::string m_Discount;
    std::string m_IconName;
    bool m_IsShoped = false;
    std::string m_ProductName;
    float m_Amount = 0.0f;
};

} // namespace game
