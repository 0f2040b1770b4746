#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "game/core/Decimal.h"
#include "game/core/EconomyArgs.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Button;
class Image;
class Prefab;
class Sprite;
class Text;
} // namespace engine

namespace game {

class AddGoldAnimation;
class EventPayload;
class IdleWeapon;
class PermanentView;
class Weapon;

// The main menu's merge board window: twelve gun slots, the buy button with the price of the next gun, the
// income per second paid once a second, the counters of the top bar, the speed boost, offline and background
// earnings, the supply box, the first-time lessons and the menu buttons that lead to levels and the other
// windows. Dragging and merging is the slots' own work (IdleWeapon).
class IdleWeaponView final : public UIBase
{
public:
    static constexpr const char* kWindowName = "IdleWeaponView";
    static constexpr const char* kBattleScene = "BattleScene";
    static constexpr const char* kNoEnergyToast = "More energy required!";
    static constexpr const char* kNoCoinsToast = "Not enough coins.";
    static constexpr const char* kSpeedPrefix = "Speed x3 in ";
    static constexpr const char* kFocusKey = "IDLE_OnApplicationFocus";
    static constexpr const char* kSupplyLockedToast = "Unlock at LV.5";
    static constexpr const char* kSupplyTomorrowToast = "come back tomorrow";
    static constexpr std::int32_t kSupplyPerDay = 10;
    // The "$" labels made when the board starts, one per slot, so the guns' first income ticks make none.
    static constexpr std::int32_t kWarmGoldLabels = 12;
    static constexpr const char* kGoldLabelPool = "TextGoldPrefab";

    IdleWeaponView() = default;

    static void Reflect(engine::TypeBuilder<IdleWeaponView>& builder);

    // `arg` is the top bar (a PermanentView window); the buttons are wired here.
    void Show(const UIArg& arg = {}) override;
    // The gun pictures (entry id - 1 for gun id) and the parent of pop-up effects, whose child "Text"
    // anchors the coin pops.
    void SetWeaponSprites(std::vector<std::shared_ptr<const engine::Sprite>> weaponSprites,
                          engine::Ref<engine::Transform> txtParent);

    // Queries of the slots and the drop logic.
    std::vector<IdleWeapon*> GetNullPark() const;
    bool CanBuyWeapon() const;
    std::int32_t GetIdleWeaponNum() const;
    std::int32_t GetIdleMaxIDWeapon() const;
    std::int32_t GetIdleMaxIDWeaponNum() const;
    std::int32_t GetDayuWeaponCount(std::int32_t id) const;
    std::vector<IdleWeapon*> FindSameParkWeapon(std::int32_t p) const;
    // Shows the hint of every other slot holding the gun of slot `p` (what FindSameParkWeapon lists), without
    // building the list: a drag calls it.
    void ShowSameParkWeaponHints(std::int32_t p);
    void HideImgHint();
    // The board picture of gun `id`: null for 0; the rendered gun picture, else the gun type's badge.
    std::shared_ptr<const engine::Sprite> GetWeaponSprite(std::int32_t id) const;
    void ShowAddGold(const Decimal& num, const engine::Transform& posTran);
    // "Open", "Idle", "Close": the trash can's animation; anything else does nothing.
    void SetLajitongType(std::string_view strTrigger);
    void CreateParkWeapon(std::int32_t park_id, const Weapon& weaponTemp);
    engine::Transform& LajitongTransform() const;
    IdleWeapon& Slot(std::int32_t parkid) const;
    std::int32_t SlotCount() const { return static_cast<std::int32_t>(m_IdleWeapons.size()); }

    // Buttons.
    void OnClickBuyWeapon();
    void OnClickGame();
    void OnClickSet();
    void OnClickSupply();

    // Income and counters.
    void CalcIdleEarnings();
    void RefreshIncomeLabel();
    void UpdateGold(const Decimal& gold);
    const Decimal& Earnings() const { return m_Earnings; }

    // Speed boost, background catch-up and the opening sequence.
    void StartAccelerated();
    void ShowAcceleratedTime();
    void CatchUpBackground();
    void OpeningSequence();
    void HairGiftBox();
    void SetSupplyState();
    void GuideFreeBox();
    void GuideSetActive(bool active, std::int32_t t = 0);
    bool IsHairGifting() const { return isHairGifting; }

    // A merge animation is running; the supply box waits while it is set.
    bool heChenging = false;
    // Run before and after each merge animation (the lessons set them).
    std::function<void()> HeChengAction_Qian;
    std::function<void()> HeChengAction;

    // The main menu's light canvas, handed over by the scene.
    engine::Ref<engine::GameObject> Light_Canvas;

    engine::Ref<PermanentView> TopBar() const { return m_PermanentView; }
    const std::vector<std::shared_ptr<const engine::Sprite>>& WeaponSprites() const
    {
        return m_WeaponSprites;
    }
    engine::Ref<engine::GameObject> PointingCopy() const { return m_PointingCopy; }
    // The hand that shows a lesson's drag, while one is shown.
    engine::Ref<engine::GameObject> MovingHand() const { return m_HandObj; }

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;
    void OnPhoneClickBack() override;
    void ViewOut() override;
    void ViewGoBack() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void RegisterObservers();
    void WireButtons();
    void WireMenuButton(const engine::Ref<engine::Button>& button, std::function<void()> action, bool sound);
    void StartBoard();
    // The pooled label's animation, joined to it on its first use.
    static AddGoldAnimation& GoldLabelAnimation(engine::GameObject& label);
    void PrewarmGoldLabels();
    engine::Transform& GoldLabelParent();
    void RefreshBuyButton();
    void RefreshCurrentWeapon();
    void RefreshMaxWeapon();
    void RefreshTaskRed();
    void RefreshRemoveAds();
    void RefreshSafeBox();
    void RefreshBoostDisplay();
    void EndBoost();
    void ShowStamina();
    void ShowRecoverStamina(EventPayload* payload);
    void UpdateDiamond();
    void ShowNewWeaponWindow(EventPayload* payload);
    void ShopBuyWeapon(EventPayload* payload);
    void OnGetGiftBox(EventPayload* payload);
    void BoostCountdown();
    // The offline step; `thenOpening` goes on with the rest of the opening sequence.
    void PayOffline(bool thenOpening);
    void SafeBoxStep();
    void ReminderStep();
    void OpenByName(std::string_view name, engine::Transform* parent = nullptr);
    void ShowGuideOrOpening();
    void GuideBuy(bool second);
    void Guide_HeCheng(std::int32_t time);
    void AfterMerge();
    void GuidePlayStep();
    engine::Ref<engine::GameObject> MakePointingCopy(const engine::Ref<engine::Button>& button,
                                                     const engine::Ref<engine::GameObject>& handTemplate,
                                                     glm::vec3 handAt, std::function<void()> click,
                                                     std::function<void()> after);
    engine::Ref<engine::GameObject> MakeMovingHand(IdleWeapon& from, IdleWeapon& to);
    void DestroyHand();

    engine::Coroutine IncomeLoop();
    engine::Coroutine ZhuanRedLoop();
    engine::Coroutine SafeBoxTimeLoop();
    engine::Coroutine ChangeGold(float form, float to, std::string unit);
    engine::Coroutine ChangeDiamond(std::int32_t form, std::int32_t to);
    engine::Coroutine GiftBoxLoop();
    engine::Coroutine ReminderLoop();

    // Widgets of the window resource.
    engine::Ref<engine::Button> btnTask;
    engine::Ref<engine::Button> btnZhuanPan;
    engine::Ref<engine::Button> btnBuyWeapon;
    engine::Ref<engine::Button> btnGame;
    engine::Ref<engine::Button> btnSet;
    engine::Ref<engine::Button> btnSelectWeapon;
    engine::Ref<engine::Button> btnAddSpeed;
    engine::Ref<engine::Button> btnSupply;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::Button> btnRemoveAds;
    engine::Ref<engine::Button> btnSafeBox;
    engine::Ref<engine::Image> btnDelete;
    engine::Ref<engine::Animator> m_Lajitong;
    engine::Ref<engine::Image> imgAcceleratedNumReward;
    engine::Ref<engine::Text> txtBuyGoldCar;
    engine::Ref<engine::Text> txtGiftBoxNum;
    engine::Ref<engine::Text> txtCurrentWeaponID;
    engine::Ref<engine::Text> txtWeaponID;
    engine::Ref<engine::Text> txtCurrentLevel;
    engine::Ref<engine::Text> txtMaxWeapon;
    engine::Ref<engine::Text> txtAcceleratedTime;
    engine::Ref<engine::Text> txtSafeBoxTime;
    engine::Ref<engine::Text> txtSafeBoxDiamond;
    engine::Ref<engine::Image> imgBuyIcon;
    engine::Ref<engine::Image> imgCurrentWeapon;
    std::vector<engine::Ref<IdleWeapon>> m_IdleWeapons;
    engine::Ref<engine::Transform> GunPos;
    engine::Ref<engine::GameObject> m_Mask;
    std::shared_ptr<const engine::Prefab> m_Effect_Obj;
    std::shared_ptr<const engine::Prefab> m_Dianliu;
    std::shared_ptr<const engine::Prefab> m_AddTime;
    std::shared_ptr<const engine::Prefab> m_FreeGun;
    std::shared_ptr<const engine::Prefab> HeChengObj;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> handObj_btn_gameObj;
    engine::Ref<engine::GameObject> GuideHeCheng;
    engine::Ref<engine::Transform> BottomContainer;
    engine::Ref<engine::GameObject> m_InputField;
    engine::Ref<engine::GameObject> InputFieldWeapon;

    // Taken from the top bar.
    engine::Ref<PermanentView> m_PermanentView;
    engine::Ref<engine::Button> btnDiamond;
    engine::Ref<engine::Button> btnStamina;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Text> txtAddGold;
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::Text> txtStamina;
    engine::Ref<engine::Text> txtStaminaTime;
    engine::Ref<engine::Image> imgCoins;

    std::vector<std::shared_ptr<const engine::Sprite>> m_WeaponSprites;
    engine::Ref<engine::Transform> m_TextParent;
    engine::Ref<engine::Transform> m_Text;

    // State.
    Decimal m_Earnings;
    GoldArgs m_GoldArgs;
    bool isHairGifting = false;
    float speed_time = 0.0f;
    std::string strDanwei = "0.0";
    std::int32_t buytime = 0;
    std::int32_t heChengtime = 0;
    bool m_ShowFreeGunAni = false;
    std::vector<engine::Ref<engine::Image>> m_Array_SpriteRenderers;
    engine::Ref<engine::GameObject> m_Effect;
    engine::Ref<engine::GameObject> m_Effect_Dianliu;
    engine::Ref<engine::GameObject> m_AddSpeedAni;
    engine::Ref<engine::GameObject> m_AddSpeedNoAni;
    engine::Ref<engine::GameObject> btnSupply_Effect_star;
    engine::Ref<engine::GameObject> btnhandObj_temp;
    engine::Ref<engine::GameObject> m_PointingCopy;
    engine::Ref<engine::GameObject> m_HandObj;
    engine::Ref<engine::GameObject> m_ZhuanRed;
    std::int32_t m_RowIndex = 0;
    // Unscaled game time of the last focus loss, -1 when none is pending.
    float m_FocusLostAt = -1.0f;
    bool m_Started = false;
    engine::CoroutineHandle m_GoldRoutine;
    engine::CoroutineHandle m_DiamondRoutine;
    engine::CoroutineHandle m_SafeBoxRoutine;
    std::vector<std::int32_t> m_IdsScratch;
};

} // namespace game
