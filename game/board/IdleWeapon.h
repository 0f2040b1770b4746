#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/Decimal.h"
#include "game/core/EconomyArgs.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

namespace engine {
class Canvas;
class GameObject;
class GraphicRaycaster;
class Image;
class RectTransform;
class Text;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class IdleWeaponView;

// One of the board's twelve slots (parks): shows the gun that stands on it, runs that gun's production timer
// with a coin pop on every second tick, keeps the weapon model's board list current, and takes the finger's
// press, drag and release to move, swap, merge or sell the gun.
class IdleWeapon final : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler
{
public:
    static constexpr const char* TIME = "TIME";
    static constexpr const char* kMaxLevelToast = "Reached max level.";
    static constexpr const char* kFewGunsToast = "No fewer than five guns.";
    static constexpr const char* kHighestGunToast = "Can not sell the highest gun. ";
    // Where the shared drag picture rests while nothing is dragged.
    static constexpr float kDragRest = -1000.0f;

    IdleWeapon() = default;
    IdleWeapon(const IdleWeapon&) = delete;
    IdleWeapon& operator=(const IdleWeapon&) = delete;

    static void Reflect(engine::TypeBuilder<IdleWeapon>& builder);

    void Init(IdleWeaponView& idleWeaponView);
    // Puts gun `carid` (0: none) on the slot with `gold_time` seconds on its timer; `interval` in ms.
    void WeaponComeIn(std::int32_t carid, float gold_time, const Decimal& outGold, const Decimal& outShowGold,
                      std::int32_t interval, const Decimal& outputgoldsecond);
    // The gun of the catalogue, with a fresh timer.
    void WeaponComeIn(std::int32_t carid);
    void WeaponGetOut();
    void UpdateWeaponIcon();
    void ShowOrHideImgHint(bool show);

    bool IsParkWeapon() const { return isParkWeapon; }
    std::int32_t Weapon_Id() const { return weapon_id; }
    float Timer() const { return timer; }
    float GoldInterval() const { return gold_interval; }
    const Decimal& OutGold() const { return out_Gold; }
    const Decimal& OutShowGold() const { return out_Show_Gold; }
    const Decimal& OutputGoldSecond() const { return output_gold_second; }
    engine::Ref<engine::Image> WeaponIcon() const { return imgWeaponIcon; }
    bool HintShown() const;
    std::string TimerKey() const { return std::string(TIME) + std::to_string(parkid); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData&) override {}

    // The slot's index on the board, 0..11, set in the window resource.
    std::int32_t parkid = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::GameObject* GetOverUI() const;
    void Restore();
    void RestDragPicture();
    void DropOnSlot(IdleWeapon& pc);
    void Swap(IdleWeapon& pc);
    void Merge(IdleWeapon& pc);
    void Sell();
    void OfferHeChengUp(IdleWeapon& pc, std::int32_t newId, std::int32_t maxBefore);
    void ShowWeapon(bool shown);
    void SaveTimer() const;

    bool isParkWeapon = false;
    std::int32_t weapon_id = 0;
    Decimal out_Gold;
    Decimal out_Show_Gold;
    float gold_interval = 0.0f;
    Decimal output_gold_second;
    float timer = 0.0f;
    bool showText = false;

    engine::Ref<engine::Image> imgWeaponIcon;
    engine::Ref<engine::Text> txtWeaponID;
    engine::Ref<engine::Image> imgHint;
    engine::Ref<engine::Image> imgDragWeaponIcon;
    engine::Ref<engine::RectTransform> rectDragWeaponIcon;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GraphicRaycaster> m_GraphicRaycaster;
    engine::Ref<IdleWeaponView> m_IdleWeaponView;
    GoldArgs m_GoldArgs;

    bool showImgHint = false;
    bool m_EnterDelete = false;
    glm::vec2 m_PointerPosition{0.0f};
    float width = 0.0f;
    float height = 0.0f;
    float wf = 1.0f;
};

} // namespace game
