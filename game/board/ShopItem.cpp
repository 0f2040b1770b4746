/*
 * Binds one line of the shop list to a weapon and reports presses on its buy button. Init can run
 * many times on the same item as the list scrolls, so it overwrites the widgets' state and keeps
 * the objects and listeners it made earlier. ShowPicture, ShowPrice and Tint each set one part of
 * the look, chosen by the weapon's shop type. A press goes to Buy, which passes the currently
 * bound weapon id to the callback from the latest Init.
 */
#include "game/board/ShopItem.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/model/ExtendTool.h"
#include "game/model/SoundManager.h"
#include "game/model/WeaponModel.h"
#include "game/ui/UIMgr.h"

#include <cstdio>
#include <string>

namespace game {

namespace {

// Accepts a missing widget, and skips SetText when the text is already right, so re-binding a line
// to similar data costs little.
void SetTextIfChanged(engine::Text* text, std::string_view value)
{
    if (text && text->text() != value) {
        text->SetText(std::string(value));
    }
}

// Lines change between for sale and not while the list scrolls; a widget with a canvas group is faded in
// and out instead of switched on and off, which keeps scrolling free of the activation's bookkeeping.
void SetActive(engine::Component* component, bool active)
{
    if (!component) {
        return;
    }
    if (engine::Ref<engine::CanvasGroup> group =
            component->gameObject().GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(active ? 1.0f : 0.0f);
        return;
    }
    if (component->gameObject().ActiveSelf() != active) {
        component->gameObject().SetActive(active);
    }
}

} // namespace

void ShopItem::Reflect(engine::TypeBuilder<ShopItem>& builder)
{
    builder.Field("txtWeaponName", &ShopItem::txtWeaponName)
        .Field("txtWeaponLevel", &ShopItem::txtWeaponLevel)
        .Field("txtPrice", &ShopItem::txtPrice)
        .Field("imgWeapon", &ShopItem::imgWeapon)
        .Field("imgPrice", &ShopItem::imgPrice)
        .Field("imgLocked", &ShopItem::imgLocked)
        .Field("txtNotForSale", &ShopItem::txtNotForSale)
        .Field("btnBuy", &ShopItem::btnBuy);
}

void ShopItem::Awake()
{
    myTransform = engine::Ref<engine::Transform>(transform());
}

void ShopItem::Init(const Weapon& weapon, std::shared_ptr<const engine::Sprite> weaponSprite,
                    const std::array<std::shared_ptr<const engine::Sprite>, 2>& priceSprite,
                    const std::array<std::shared_ptr<const engine::Sprite>, 3>& btnBuySprite, OnClick onClick)
{
    weapon_id = weapon.ID();
    m_OnClick = std::move(onClick);
    // The listener is added once per item, not once per Init; otherwise an item bound three times
    // would buy three times on one press. Buy reads weapon_id and m_OnClick at the moment of the
    // press, so the single listener serves the newest binding.
    if (btnBuy && !m_Hooked) {
        btnBuy->OnClick().Add([this] { Buy(); });
        m_Hooked = true;
    }
    // Large enough for a 32-bit level: four characters of prefix, at most eleven for the number
    // and the terminator make 16. Nothing is cut off, so length is the true text length.
    char level[24];
    const int length = std::snprintf(level, sizeof level, "LV. %d", weapon.Weaponlevel());
    SetTextIfChanged(txtWeaponLevel.TryGet(), std::string_view(level, static_cast<std::size_t>(length)));
    // Must come before the switch, because Tint colours the copy that ShowPicture creates on the
    // first call.
    ShowPicture(std::move(weaponSprite));
    switch (weapon.WeaponShopType()) {
    case WeaponShopType::Gold:
        ShowPrice(kCoin, priceSprite, btnBuySprite);
        SetTextIfChanged(txtPrice.TryGet(), ExtendTool::GetFormatCoin(weapon.Buy_Gold(), 1));
        SetTextIfChanged(txtWeaponName.TryGet(), weapon.WeaponName());
        Tint(engine::Color::White());
        break;
    case WeaponShopType::Diamond:
        ShowPrice(kDiamond, priceSprite, btnBuySprite);
        SetTextIfChanged(txtPrice.TryGet(), ExtendTool::GetFormatCoin(Decimal(weapon.Buy_Diamond()), 1));
        SetTextIfChanged(txtWeaponName.TryGet(), weapon.WeaponName());
        Tint(engine::Color::White());
        break;
    // Shown but not sold. The price text keeps its old value, which does not matter because
    // ShowPrice hides it.
    case WeaponShopType::ShowInfo:
        ShowPrice(kDisabled, priceSprite, btnBuySprite);
        SetTextIfChanged(txtWeaponName.TryGet(), weapon.WeaponName());
        // The picture keeps the template's colour.
        Tint(imgWeapon ? imgWeapon->color() : engine::Color::White());
        break;
    // The weapon stays a mystery: a placeholder name, and a black tint over its picture.
    case WeaponShopType::NoThing:
        ShowPrice(kDisabled, priceSprite, btnBuySprite);
        SetTextIfChanged(txtWeaponName.TryGet(), kUnknownName);
        Tint(engine::Color::Black());
        break;
    }
}

// The item keeps one copy of the picture template and gives it each gun's picture in turn: lines re-bound
// while the list scrolls then make no objects.
void ShopItem::ShowPicture(std::shared_ptr<const engine::Sprite> weaponSprite)
{
    // Runs on the first call only. The copy takes the template's parent, position and scale and
    // the next place among its siblings, so index 2 gives 3. The template is then hidden but kept,
    // since Init still reads its colour.
    if (!m_imgWeapon && imgWeapon) {
        engine::Transform& original = imgWeapon->transform();
        engine::Ref<engine::GameObject> copy = engine::Instantiate(
            engine::Ref<engine::GameObject>(imgWeapon->gameObject()), original.Parent().TryGet());
        copy->transform().SetLocalPosition(original.LocalPosition());
        copy->transform().SetLocalScale(original.LocalScale());
        copy->transform().SetSiblingIndex(original.GetSiblingIndex() + 1);
        m_imgWeapon = copy->GetComponent<engine::Image>();
        imgWeapon->gameObject().SetActive(false);
    }
    if (!m_imgWeapon) {
        return;
    }
    m_imgWeapon->SetSprite(std::move(weaponSprite));
    SetActive(m_imgWeapon.TryGet(), true);
}

// kind is used as an index into both arrays. priceSprite has no entry for kDisabled, so it is read
// only after the forSale test; btnBuySprite has three entries and covers the disabled look too.
void ShopItem::ShowPrice(int kind, const std::array<std::shared_ptr<const engine::Sprite>, 2>& priceSprite,
                         const std::array<std::shared_ptr<const engine::Sprite>, 3>& btnBuySprite)
{
    const bool forSale = kind != kDisabled;
    SetActive(imgPrice.TryGet(), forSale);
    SetActive(txtPrice.TryGet(), forSale);
    SetActive(imgLocked.TryGet(), !forSale);
    SetActive(txtNotForSale.TryGet(), !forSale);
    // A null sprite is skipped, which leaves the icon from the previous binding in place.
    if (forSale && imgPrice && priceSprite[static_cast<std::size_t>(kind)]) {
        imgPrice->SetSprite(priceSprite[static_cast<std::size_t>(kind)]);
    }
    if (btnBuy) {
        // Blocks presses on weapons that are not for sale; Buy itself does not check this.
        btnBuy->SetInteractable(forSale);
        if (auto background = btnBuy->gameObject().GetComponent<engine::Image>();
            background && btnBuySprite[static_cast<std::size_t>(kind)]) {
            background->SetSprite(btnBuySprite[static_cast<std::size_t>(kind)]);
        }
    }
}

// Colours the copy and not the template, so a black tint from one weapon does not leak into the
// template colour used for a later one.
void ShopItem::Tint(engine::Color color)
{
    if (m_imgWeapon) {
        m_imgWeapon->SetColor(color);
    }
}

// Pulls the line back to depth 0 each frame, writing the position only when it has drifted.
void ShopItem::Update()
{
    engine::Transform& self = transform();
    glm::vec3 local = self.LocalPosition();
    if (local.z != 0.0f) {
        local.z = 0.0f;
        self.SetLocalPosition(local);
    }
}

void ShopItem::Buy()
{
    SoundManager::Instance().PlayAudio("ui_purchase");
    if (btnBuy) {
        // The press animation only: the purchase does not wait for it, so a line re-bound while it plays
        // cannot be bought for the wrong gun.
        engine::Transform& button = btnBuy->transform();
        // A second press may come while the first animation is still shrinking the button.
        // Stopping that one and resetting the scale to 1 makes each press start from full size
        // instead of, say, 0.4.
        engine::DOKill(button);
        button.SetLocalScale(glm::vec3(1.0f));
        engine::DOScale(button, glm::vec3(0.0f), UIMgr::kClickScaleSeconds)
            .SetEase(UIMgr::Instance().OnButtonClickScaleCurve())
            .SetUpdate(true);
    }
    if (m_OnClick) {
        m_OnClick(weapon_id, *this);
    }
}

} // namespace game
