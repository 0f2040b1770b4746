#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/WeaponStats.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Sprite;
} // namespace engine

namespace game {

class DragComponent;
class ScrollView;
class Weapon;

// The gun list window: a horizontal carousel of every gun (locked ones as black silhouettes) with the stats
// of the gun at the centre. A drag snaps to the nearest gun and a flick skips up to four; the select button
// makes the gun on show the one used in levels and sends "UpdateCurretnWeapon".
class WeaponView final : public UIBase
{
public:
    static constexpr const char* kWindowName = "WeaponView";
    static constexpr const char* kLockedName = "? ? ?";

    static void Reflect(engine::TypeBuilder<WeaponView>& builder);

    // The gun pictures, entry id - 1 for gun id, as UIArg::Any(std::vector<std::shared_ptr<const Sprite>>);
    // an empty argument uses the pictures by name. Any other argument throws std::bad_any_cast.
    void Show(const UIArg& arg = {}) override;
    // Shows gun index `i` (id i + 1) in the stat block.
    void ShowInfo(int32_t i);

    int32_t WeaponID() const { return weaponID; }
    DragComponent* Drag() const { return m_DragComponent.TryGet(); }
    ScrollView* List() const { return m_ScrollView.TryGet(); }

protected:
    void OnStart() override;
    void OnPhoneClickBack() override { Close(); }

private:
    void OnItemRender(int32_t index, engine::RectTransform& item);
    std::shared_ptr<const engine::Sprite> Picture(int32_t index) const;
    void RegisterButtons();
    void SelectWeapon();

    engine::Ref<ScrollView> m_ScrollView;
    engine::Ref<DragComponent> m_DragComponent;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnSelectWeapon;
    engine::Ref<engine::Button> btnLast;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::GameObject> imgUsing;
    engine::Ref<engine::GameObject> imgLocked;
    WeaponStatWidgets Stats() const
    {
        return {imgWeaponType, img_m_Damage,   img_m_Magazine, img_m_FireRate, img_m_Recoil,
                txt_m_Damage,  txt_m_Magazine, txt_m_FireRate, txt_m_Recoil};
    }

    engine::Ref<engine::Image> imgWeaponType;
    engine::Ref<engine::Image> img_m_Damage;
    engine::Ref<engine::Image> img_m_Magazine;
    engine::Ref<engine::Image> img_m_FireRate;
    engine::Ref<engine::Image> img_m_Recoil;
    engine::Ref<engine::Text> txt_m_Damage;
    engine::Ref<engine::Text> txt_m_Magazine;
    engine::Ref<engine::Text> txt_m_FireRate;
    engine::Ref<engine::Text> txt_m_Recoil;
    engine::Ref<engine::Text> txtWeaponName;
    engine::Ref<engine::Text> txtWeaponID;
    int32_t weaponID = 0;
    std::vector<std::shared_ptr<const engine::Sprite>> weaponTypes;
    std::vector<std::shared_ptr<const engine::Sprite>> weaponSprites;
};

} // namespace game
