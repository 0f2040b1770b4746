/*
 * Builds one shop item from its table row and its stored bought flag. The constructor copies the
 * names and prices of all three tiers, so SelectTier can later switch between them without the
 * table. The bought flag is the only value written back to the store.
 */
#include "game/model/Product.h"

#include "game/config/ProductData.h"
#include "game/model/StoredValues.h"

namespace game {

namespace {

// Shared by the constructor's read and SetIsShoped's write; changing the text would make earlier
// purchases read as not bought.
std::string ShopedKey(int32_t id)
{
    return "m_IsShoped" + std::to_string(id);
}

} // namespace

// In the repeat and remove-ads columns a 0 reads as true. The last two members copy the tier-1
// members, which works because those are declared, and so initialized, earlier.
Product::Product(const ProductData& table, int32_t id)
    : m_ID(id), m_IsRepeat(table.GetIsRepeat(id) == 0), m_T1_ProductName(table.GetT1_ProductName(id)),
      m_T2_ProductName(table.GetT2_ProductName(id)), m_T3_ProductName(table.GetT3_ProductName(id)),
      m_T1_Amount(table.GetT1_Amount(id)), m_T2_Amount(table.GetT2_Amount(id)),
      m_T3_Amount(table.GetT3_Amount(id)),
      m_ReceiveType(static_cast<game::ReceiveType>(table.GetReceiveType(id))),
      m_Gold_ReceiveNum(table.GetGold_ReceiveNum(id)), m_Diamond_ReceiveNum(table.GetDiamond_ReceiveNum(id)),
      m_Stamina_ReceiveNum(table.GetStamina_ReceiveNum(id)), m_RemoveAds(table.GetRemoveAds(id) == 0),
      m_Discount(table.GetDiscount(id)), m_IconName(table.GetIconName(id)),
      m_IsShoped(StoredValues::GetBool(ShopedKey(id), false)), m_ProductName(m_T1_ProductName),
      m_Amount(m_T1_Amount)
{
}

void Product::SetIsShoped(bool shoped)
{
    m_IsShoped = shoped;
    StoredValues::SetBool(ShopedKey(m_ID), shoped);
}

// Matches the exact text, so "01" is refused and the tier in force stays. The choice is not
// stored.
bool Product::SelectTier(std::string_view tier)
{
    if (tier == "1") {
        m_ProductName = m_T1_ProductName;
        m_Amount = m_T1_Amount;
    } else if (tier == "2") {
        m_ProductName = m_T2_ProductName;
        m_Amount = m_T2_Amount;
    } else if (tier == "3") {
        m_ProductName = m_T3_ProductName;
        m_Amount = m_T3_Amount;
    } else {
        return false;
    }
    return true;
}

} // namespace game
