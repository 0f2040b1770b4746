#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Sprite;
} // namespace engine

namespace game {

class ScrollView;
class ShopItem;

// The gun shop window: every gun of the catalogue on a recycling list, each with its coin or diamond price
// or shown as not yet for sale. A purchase takes the price and sends "UI_ShopBuyWeapon" with the gun id; the
// board puts the gun on a random empty slot. A full board, too few coins and too few diamonds are refused
// with a toast or the diamond shop.
class ShopView final : public UIBase
{
public:
    static constexpr const char* kWindowName = "ShopView";
    static constexpr const char* kNoPositionToast = "No more position!";
    static constexpr const char* kNoCoinsToast = "Not enough coins.";
    static constexpr const char* kDiamondShop = "IAPView";
    // What the diamond shop is shown with when the shop sends the player there.
    static constexpr int32_t kDiamondShopEntry = 5;

    static void Reflect(engine::TypeBuilder<ShopView>& builder);

    // The buy callback of every line: buys gun `id` if the board has room and the price can be paid, then
    // shows the line again with the gun's new price.
    void Buy(int32_t id, ShopItem& item);
    // Whether the board has an empty slot; false when no board is loaded.
    static bool CanBuyWeapon();

    ScrollView* List() const { return m_ScrollView.TryGet(); }

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnPhoneClickBack() override;

private:
    void OnItemRender(int32_t index, engine::RectTransform& item);
    void InitItem(ShopItem& item, int32_t id);
    void BuyWithDiamonds(int32_t id);
    void BuyWithGold(int32_t id);

    engine::Ref<ScrollView> m_ScrollView;
    // Price icons: coin, diamond.
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    // Buy-button backgrounds: coin, diamond, not for sale.
    std::vector<std::shared_ptr<const engine::Sprite>> btnBuySprites;
    engine::Ref<engine::Button> btnBack;
    std::array<std::shared_ptr<const engine::Sprite>, 2> m_PriceSprites;
    std::array<std::shared_ptr<const engine::Sprite>, 3> m_BuySprites;
};

} // namespace game
