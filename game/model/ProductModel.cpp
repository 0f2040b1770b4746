/*
 * Builds the shop catalogue from the product table and passes tier changes on to its items. One
 * list owns the products, and the map by type holds plain pointers into it, so both views show the
 * same objects.
 */
#include "game/model/ProductModel.h"

#include "engine/core/Log.h"
#include "game/config/ProductData.h"
#include "game/model/StoredValues.h"

namespace game {

namespace {

constexpr std::string_view kGiftShopedKey = "m_GiftShoped";
constexpr int32_t kFirstType = 1;
constexpr int32_t kLastType = 8;
constexpr int32_t kTypeSpan = 10000;

} // namespace

ProductModel::ProductModel() : ProductModel(ProductData()) {}

// Products copy what they need, so `table` may be a temporary, as in the default constructor.
ProductModel::ProductModel(const ProductData& table)
{
    const int32_t rows = table.GetDataNum();
    for (int32_t type = kFirstType; type <= kLastType; ++type) {
        const int32_t first = type * kTypeSpan;
        // A type without its id ending in 0001 is skipped whole and gets no map entry.
        if (!table.HasKey(first + 1)) {
            continue;
        }
        std::vector<Product*>& products = m_Dic[type];
        // The row count of the whole table bounds each type's scan: with 12 rows, type 1 covers
        // 10000 to 10011. An id further out is not loaded, so ids should stay close together.
        for (int32_t id = first; id < first + rows; ++id) {
            if (table.HasKey(id)) {
                m_AllProductList.push_back(std::make_unique<Product>(table, id));
                products.push_back(m_AllProductList.back().get());
            }
        }
    }
    m_GiftShoped = StoredValues::GetBool(kGiftShopedKey, false);
}

const std::vector<Product*>& ProductModel::Products(int32_t type) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Product*> s_None;
    const auto found = m_Dic.find(type);
    return found == m_Dic.end() ? s_None : found->second;
}

Product* ProductModel::FindProduct(int32_t id) const
{
    for (const auto& product : m_AllProductList) {
        if (product->ID() == id) {
            return product.get();
        }
    }
    return nullptr;
}

void ProductModel::SetStair(std::string_view tier)
{
    m_T = tier;
    bool known = true;
    for (const auto& product : m_AllProductList) {
        // SelectTier stands first so that it runs for each product even after one has refused the
        // tier; the other order would short-circuit.
        known = product->SelectTier(tier) && known;
    }
    if (!known && !m_AllProductList.empty()) {
        engine::Log::Warning("ProductModel: the server's price tier \"" + std::string(tier) +
                             "\" is not 1, 2 or 3; the shop keeps the prices of the last known tier");
    }
}

void ProductModel::SetGiftShoped(bool shoped)
{
    m_GiftShoped = shoped;
    StoredValues::SetBool(kGiftShopedKey, shoped);
}

} // namespace game
