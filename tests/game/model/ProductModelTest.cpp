#include "game/model/ProductModel.h"

#include "engine/core/Log.h"
#include "game/config/ProductData.h"
#include "game/model/WeaponModelTestSupport.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

using engine::PlayerPrefs;
using game::ProductData;
using game::ProductModel;
using model_testing::ScopedMemoryStore;
using model_testing::TableFromText;

namespace {

std::string ProductRow(int id, int receiveType, const std::string& discount = "")
{
    const std::string n = std::to_string(id);
    return "[" + n + "]\nId=" + n + "\nIsRepeat=0\nT1_ProductName=\"t1_" + n + "\"\nT2_ProductName=\"t2_" +
           n + "\"\nT3_ProductName=\"t3_" + n +
           "\"\nT1_Amount=0.99\nT2_Amount=1.99\nT3_Amount=4.99\nReceiveType=" + std::to_string(receiveType) +
           "\nGold_ReceiveNum=1000\nDiamond_ReceiveNum=60\nStamina_ReceiveNum=5\nRemoveAds=1\nDiscount=\"" +
           discount + "\"\nIconName=\"icon" + n + "\"\n";
}

// Packs 10001 and 10002, the gift 20001, a stray 40002 without a 40001, and 10000 after them.
ProductData Catalogue()
{
    return TableFromText<ProductData>(ProductRow(10001, 1, "+20%") + ProductRow(10002, 1) +
                                      ProductRow(20001, 3) + ProductRow(40002, 1) + ProductRow(10000, 1));
}

std::vector<int> Ids(const std::vector<game::Product*>& products)
{
    std::vector<int> ids;
    for (const game::Product* product : products) {
        ids.push_back(product->ID());
    }
    return ids;
}

} // namespace

TEST(ProductModel, GroupsProductsByTypeWhenTheFirstIdExists)
{
    ScopedMemoryStore store;
    ProductModel model(Catalogue());

    EXPECT_EQ(Ids(model.Products(1)), (std::vector<int>{10000, 10001, 10002}));
    EXPECT_EQ(Ids(model.Products(2)), std::vector<int>{20001});
    EXPECT_TRUE(model.Products(3).empty());
    EXPECT_TRUE(model.Products(4).empty()) << "type 4 has no 40001";
    EXPECT_EQ(model.Dic().size(), 2u);
    EXPECT_EQ(model.AllProductList().size(), 4u);

    const game::Product* gift = model.FindProduct(ProductModel::kGiftProductID);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->ReceiveType(), game::ReceiveType::Synthesize);
    EXPECT_TRUE(gift->IsRepeat());
    EXPECT_FALSE(gift->RemoveAds());
    EXPECT_EQ(gift->Gold_ReceiveNum(), 1000);
    EXPECT_EQ(model.FindProduct(10001)->Discount(), "+20%");
    EXPECT_EQ(model.FindProduct(40002), nullptr);
}

TEST(ProductModel, PriceTierSwitchesEveryProduct)
{
    ScopedMemoryStore store;
    ProductModel model(Catalogue());
    const game::Product& pack = *model.FindProduct(10002);
    EXPECT_EQ(model.T(), "1");
    EXPECT_EQ(pack.ProductName(), "t1_10002");
    EXPECT_FLOAT_EQ(pack.Amount(), 0.99f);

    const std::vector<std::tuple<std::string, std::string, float>> cases = {
        {"2", "t2_10002", 1.99f}, {"0", "t2_10002", 1.99f}, {",", "t2_10002", 1.99f},
        {"3", "t3_10002", 4.99f}, {"", "t3_10002", 4.99f},  {"1", "t1_10002", 0.99f},
    };
    for (const auto& [tier, name, amount] : cases) {
        engine::LogCapture log;
        model.SetStair(tier);
        EXPECT_EQ(model.T(), tier);
        const bool known = tier == "1" || tier == "2" || tier == "3";
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "price tier"), !known) << "tier '" << tier << "'";
        EXPECT_EQ(pack.ProductName(), name) << "tier '" << tier << "'";
        EXPECT_FLOAT_EQ(pack.Amount(), amount) << "tier '" << tier << "'";
        EXPECT_EQ(model.FindProduct(20001)->ProductName().substr(0, 2), name.substr(0, 2));
    }
}

TEST(ProductModel, PurchasesAreStoredPerProduct)
{
    ScopedMemoryStore store;
    {
        ProductModel model(Catalogue());
        EXPECT_FALSE(model.GiftShoped());
        model.FindProduct(20001)->SetIsShoped(true);
        model.SetGiftShoped(true);
    }
    EXPECT_EQ(PlayerPrefs::GetString("m_IsShoped20001"), "true");
    EXPECT_EQ(PlayerPrefs::GetString("m_GiftShoped"), "true");
    ProductModel model(Catalogue());
    EXPECT_TRUE(model.FindProduct(20001)->IsShoped());
    EXPECT_FALSE(model.FindProduct(10001)->IsShoped());
    EXPECT_TRUE(model.GiftShoped());
}

TEST(ProductModel, ShippedCatalogueLoads)
{
    ScopedMemoryStore store;
    engine::Resources::SetRoot(testing_support::AssetsDir());
    ProductModel model;
    engine::Resources::Reset();

    EXPECT_FALSE(model.Products(ProductModel::kDiamondPackType).empty());
    const game::Product* gift = model.FindProduct(ProductModel::kGiftProductID);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->ReceiveType(), game::ReceiveType::Synthesize);
    for (const auto& product : model.AllProductList()) {
        EXPECT_FALSE(product->ProductName().empty()) << product->ID();
    }
}
