#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Button;
struct Color;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class Weapon;

// One line of the gun shop: the gun's picture, name and level, and a buy button that shows the price in
// coins or diamonds, or is greyed out with a lock over the picture while the gun is not for sale.
class ShopItem final : public engine::Component
{
public:
    using OnClick = std::function<void(int32_t, ShopItem&)>;
    // Price icons and button backgrounds are indexed by these.
    static constexpr int kCoin = 0;
    static constexpr int kDiamond = 1;
    static constexpr int kDisabled = 2;
    static constexpr const char* kUnknownName = "???";

    static void Reflect(engine::TypeBuilder<ShopItem>& builder);

    // Shows `weapon` as the shop offers it now; `onClick` is called with the gun id when it is bought.
    void Init(const Weapon& weapon, std::shared_ptr<const engine::Sprite> weaponSprite,
              const std::array<std::shared_ptr<const engine::Sprite>, 2>& priceSprite,
              const std::array<std::shared_ptr<const engine::Sprite>, 3>& btnBuySprite, OnClick onClick);

    int32_t WeaponId() const { return weapon_id; }
    engine::Button* BuyButton() const { return btnBuy.TryGet(); }
    // The item's own copy of the picture template (null before the first Init).
    engine::Image* Picture() const { return m_imgWeapon.TryGet(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowPicture(std::shared_ptr<const engine::Sprite> weaponSprite);
    // `kind` is kCoin, kDiamond or kDisabled (not for sale).
    void ShowPrice(int kind, const std::array<std::shared_ptr<const engine::Sprite>, 2>& priceSprite,
                   const std::array<std::shared_ptr<const engine::Sprite>, 3>& btnBuySprite);
    void Tint(engine::Color color);
    void Buy();

    engine::Ref<engine::Transform> myTransform;
    int32_t weapon_id = 0;
    OnClick m_OnClick;
    engine::Ref<engine::Text> txtWeaponName;
    engine::Ref<engine::Text> txtWeaponLevel;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> imgWeapon;
    engine::Ref<engine::Image> imgPrice;
    engine::Ref<engine::Image> imgLocked;
    // The label of a greyed-out buy button (optional).
    engine::Ref<engine::Text> txtNotForSale;
    engine::Ref<engine::Image> m_imgWeapon;
    engine::Ref<engine::Button> btnBuy;
    bool m_Hooked = false;
};

} // namespace game
