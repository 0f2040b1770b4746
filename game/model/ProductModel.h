#pragma once

#include "game/core/Singleton.h"
#include "game/model/Product.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The diamond shop's catalogue, grouped by product type (the ten-thousands digit of the id: type 1 the
// diamond packs, 20001 the starter gift), with the price tier the server reported for the player.
class ProductModel : public Singleton<ProductModel>
{
public:
    static constexpr int32_t kGiftProductID = 20001;
    static constexpr int32_t kDiamondPackType = 1;

    // The game's catalogue, read from "ProductData.txt".
    ProductModel();
    // A catalogue read from `table`: for each type n from 1 to 8 that has the id n·10000 + 1, the ids
    // n·10000 to n·10000 + (row count - 1) that the table holds, in id order.
    explicit ProductModel(const ProductData& table);

    // The products of one type in id order; empty for a type the catalogue lacks.
    const std::vector<Product*>& Products(int32_t type) const;
    const std::map<int32_t, std::vector<Product*>>& Dic() const { return m_Dic; }
    // Every product, by type and then id.
    const std::vector<std::unique_ptr<Product>>& AllProductList() const { return m_AllProductList; }
    // The product of that id, or null.
    Product* FindProduct(int32_t id) const;

    // The price tier in force ("1" until the server says otherwise).
    const std::string& T() const { return m_T; }
    // Takes the tier the server reported: every product switches to the name and price of tier "1", "2" or
    // "3"; any other text is kept as the tier but leaves the products as they are.
    void SetStair(std::string_view tier);

    // Whether the starter gift was bought (stored under "m_GiftShoped").
    bool GiftShoped() const { return m_GiftShoped; }
    void SetGiftShoped(bool shoped);

private:
    std::map<int32_t, std::vector<Product*>> m_Dic;
    std::vector<std::unique_ptr<Product>> m_AllProductList;
    std::string m_T = "1";
    bool m_GiftShoped = false;
};

} // namespace game
