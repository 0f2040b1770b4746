#include "game/board/IdleWeaponView.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/system/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/PoolManager.h"
#include "game/board/AddGoldAnimation.h"
#include "game/board/BlinkAnimation.h"
#include "game/board/BoardRules.h"
#include "game/board/GunModelView.h"
#include "game/board/IdleWeapon.h"
#include "game/board/PermanentView.h"
#include "game/config/Const.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/core/WindowArgs.h"
#include "game/model/ExtendTool.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/TaskModel.h"
#include "game/model/UserModel.h"
#include "game/model/UtilTools.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace game {

namespace {

// The events the board follows; removed again when it goes.
constexpr std::array<std::string_view, 16> kObserved = {
    "UpdateGold",       "UI_RecoverStamina", "UI_UpdateStamina",    "UI_UpdateDiamond",
    "ActiveMask",       "UpdateMaxWeapon",   "UpdateCurretnWeapon", "ShowNewWeaponWindow",
    "UI_ShopBuyWeapon", "CalcIdleEarnings",  "StartAccelerated",    "ShowAcceleratedTime",
    "GetGetGiftBox",    "UI_Update_SafeBox", "SafeboxResetBox",     "UI_Update_TaskRed"};

template <class T> void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component && component->gameObject().ActiveSelf() != shown) {
        component->gameObject().SetActive(shown);
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Text>& text, std::string value)
{
    if (text && text->text() != value) {
        text->SetText(std::move(value));
    }
}

engine::Ref<engine::GameObject> ChildOf(const engine::Ref<engine::Button>& button, std::string_view path)
{
    if (!button) {
        return {};
    }
    engine::Ref<engine::Transform> child = button->transform().Find(path);
    return child ? engine::Ref<engine::GameObject>(child->gameObject()) : engine::Ref<engine::GameObject>();
}

std::shared_ptr<const engine::Sprite> TypeBadge(WeaponType type)
{
    switch (type) {
    case WeaponType::Handgun:
        return engine::SpriteAtlas::Find("gun_handgun");
    case WeaponType::Submachine:
        return engine::SpriteAtlas::Find("gun_smg");
    case WeaponType::Shotgun:
        return engine::SpriteAtlas::Find("gun_shotgun");
    default:
        return engine::SpriteAtlas::Find("gun_rifle");
    }
}

} // namespace

void IdleWeaponView::Reflect(engine::TypeBuilder<IdleWeaponView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("btnTask", &IdleWeaponView::btnTask)
        .Field("btnZhuanPan", &IdleWeaponView::btnZhuanPan)
        .Field("btnBuyWeapon", &IdleWeaponView::btnBuyWeapon)
        .Field("btnGame", &IdleWeaponView::btnGame)
        .Field("btnSet", &IdleWeaponView::btnSet)
        .Field("btnSelectWeapon", &IdleWeaponView::btnSelectWeapon)
        .Field("btnAddSpeed", &IdleWeaponView::btnAddSpeed)
        .Field("btnSupply", &IdleWeaponView::btnSupply)
        .Field("btnShop", &IdleWeaponView::btnShop)
        .Field("btnRemoveAds", &IdleWeaponView::btnRemoveAds)
        .Field("btnSafeBox", &IdleWeaponView::btnSafeBox)
        .Field("btnDelete", &IdleWeaponView::btnDelete)
        .Field("m_Lajitong", &IdleWeaponView::m_Lajitong)
        .Field("imgAcceleratedNumReward", &IdleWeaponView::imgAcceleratedNumReward)
        .Field("txtBuyGoldCar", &IdleWeaponView::txtBuyGoldCar)
        .Field("txtGiftBoxNum", &IdleWeaponView::txtGiftBoxNum)
        .Field("txtCurrentWeaponID", &IdleWeaponView::txtCurrentWeaponID)
        .Field("txtWeaponID", &IdleWeaponView::txtWeaponID)
        .Field("txtCurrentLevel", &IdleWeaponView::txtCurrentLevel)
        .Field("txtMaxWeapon", &IdleWeaponView::txtMaxWeapon)
        .Field("txtAcceleratedTime", &IdleWeaponView::txtAcceleratedTime)
        .Field("txtSafeBoxTime", &IdleWeaponView::txtSafeBoxTime)
        .Field("txtSafeBoxDiamond", &IdleWeaponView::txtSafeBoxDiamond)
        .Field("imgBuyIcon", &IdleWeaponView::imgBuyIcon)
        .Field("imgCurrentWeapon", &IdleWeaponView::imgCurrentWeapon)
        .Field("m_IdleWeapons", &IdleWeaponView::m_IdleWeapons)
        .Field("GunPos", &IdleWeaponView::GunPos)
        .Field("m_Mask", &IdleWeaponView::m_Mask)
        .Field("m_Effect_Obj", &IdleWeaponView::m_Effect_Obj)
        .Field("m_Dianliu", &IdleWeaponView::m_Dianliu)
        .Field("m_AddTime", &IdleWeaponView::m_AddTime)
        .Field("m_FreeGun", &IdleWeaponView::m_FreeGun)
        .Field("HeChengObj", &IdleWeaponView::HeChengObj)
        .Field("hand", &IdleWeaponView::hand)
        .Field("handObj_btn_gameObj", &IdleWeaponView::handObj_btn_gameObj)
        .Field("GuideHeCheng", &IdleWeaponView::GuideHeCheng)
        .Field("BottomContainer", &IdleWeaponView::BottomContainer)
        .Field("m_InputField", &IdleWeaponView::m_InputField)
        .Field("InputFieldWeapon", &IdleWeaponView::InputFieldWeapon);
}

void IdleWeaponView::OnAwake()
{
    GameManager& manager = GameManager::Instance();
    manager.m_AddHomePage = true;
    RegisterPhoneClickBack();
    RegisterObservers();
    // The gun pictures that the lessons dim, in hierarchy order.
    for (const engine::Ref<engine::Image>& image :
         gameObject().GetComponentsInChildren<engine::Image>(engine::Inactive::Include)) {
        const std::string& name = image->gameObject().Name();
        if (name == "imgWeaponIcon" || name == "imgBuyIcon" || name == "imgGunIcon" ||
            name == "imgCurrentWeapon" || name == "imgDragWeaponIcon") {
            m_Array_SpriteRenderers.push_back(image);
        }
    }
    manager.m_IdleWeaponView = engine::Ref<IdleWeaponView>(*this);
}

void IdleWeaponView::RegisterObservers()
{
    Dispatcher& bus = Dispatcher::Instance();
    const ObserverOwner owner(&gameObject());
    const engine::Ref<IdleWeaponView> self(*this);
    bus.AddObserver(owner, "UpdateGold", [self](EventPayload* payload) {
        self->UpdateGold(PayloadCast<GoldArgs>(payload).GoldNum);
    });
    bus.AddObserver(owner, "UI_RecoverStamina",
                    [self](EventPayload* payload) { self->ShowRecoverStamina(payload); });
    bus.AddObserver(owner, "UI_UpdateStamina", [self](EventPayload*) { self->ShowStamina(); });
    bus.AddObserver(owner, "UI_UpdateDiamond", [self](EventPayload*) { self->UpdateDiamond(); });
    bus.AddObserver(owner, "ActiveMask", [self](EventPayload* payload) {
        SetShown(self->m_Mask, PayloadCast<Dispatcher::Param>(payload).intValue == 1);
    });
    bus.AddObserver(owner, "UpdateMaxWeapon", [self](EventPayload*) { self->RefreshMaxWeapon(); });
    bus.AddObserver(owner, "UpdateCurretnWeapon", [self](EventPayload*) { self->RefreshCurrentWeapon(); });
    bus.AddObserver(owner, "ShowNewWeaponWindow",
                    [self](EventPayload* payload) { self->ShowNewWeaponWindow(payload); });
    bus.AddObserver(owner, "UI_ShopBuyWeapon",
                    [self](EventPayload* payload) { self->ShopBuyWeapon(payload); });
    bus.AddObserver(owner, "CalcIdleEarnings", [self](EventPayload*) { self->CalcIdleEarnings(); });
    bus.AddObserver(owner, "StartAccelerated", [self](EventPayload*) { self->StartAccelerated(); });
    bus.AddObserver(owner, "ShowAcceleratedTime", [self](EventPayload*) { self->ShowAcceleratedTime(); });
    bus.AddObserver(owner, "GetGetGiftBox", [self](EventPayload* payload) { self->OnGetGiftBox(payload); });
    bus.AddObserver(owner, "UI_Update_SafeBox", [self](EventPayload*) { self->RefreshSafeBox(); });
    bus.AddObserver(owner, "SafeboxResetBox", [self](EventPayload*) {
        if (self->txtSafeBoxTime) {
            if (engine::Ref<engine::Transform> parent = self->txtSafeBoxTime->transform().Parent()) {
                parent->gameObject().SetActive(false);
            }
        }
        SetText(self->txtSafeBoxDiamond, std::to_string(PlayerModel::Instance().Safebox().Diamond()));
        SetShown(self->btnSafeBox, false);
    });
    bus.AddObserver(owner, "UI_Update_TaskRed", [self](EventPayload*) { self->RefreshTaskRed(); });
}

void IdleWeaponView::BeforOnDestroy()
{
    for (std::string_view name : kObserved) {
        Dispatcher::Instance().RemoveObserver(ObserverOwner(&gameObject()), name);
    }
    GameManager& manager = GameManager::Instance();
    if (manager.m_IdleWeaponView.TryGet() == this) {
        manager.m_IdleWeaponView = {};
    }
}

void IdleWeaponView::Show(const UIArg& arg)
{
    m_PermanentView = arg.IsEmpty() ? engine::Ref<PermanentView>() : arg.WindowAs<PermanentView>();
    if (PermanentView* bar = m_PermanentView.TryGet()) {
        btnDiamond = bar->btnDiamond;
        btnStamina = bar->btnStamina;
        txtGold = bar->txtGold;
        txtAddGold = bar->txtAddGold;
        txtDiamond = bar->txtDiamond;
        txtStamina = bar->txtStamina;
        txtStaminaTime = bar->txtStaminaTime;
        imgCoins = bar->imgCoins;
    }
    WireButtons();
}

void IdleWeaponView::WireMenuButton(const engine::Ref<engine::Button>& button, std::function<void()> action,
                                    bool sound)
{
    if (!button) {
        return;
    }
    RegBtnClick(*button, [this, action = std::move(action)](engine::Transform& pressed) {
        ClickScaleAni(pressed, action);
    });
    if (sound) {
        button->OnClick().Add([this] { PlayBtnClickSound("ui_button"); });
    }
}

void IdleWeaponView::WireButtons()
{
    WireMenuButton(
        btnGame, [this] { OnClickGame(); }, true);
    if (btnBuyWeapon) {
        RegBtnClick(*btnBuyWeapon, [this](engine::Transform&) { OnClickBuyWeapon(); });
    }
    WireMenuButton(
        btnSet, [this] { OnClickSet(); }, true);
    WireMenuButton(
        btnZhuanPan, [this] { OpenByName("ZhuanPanView"); }, false);
    WireMenuButton(
        btnTask,
        [this] {
            OpenByName("TaskView");
            TaskModel::Instance().SetTaskModel_FristClick(false);
            RefreshTaskRed();
        },
        false);
    WireMenuButton(
        btnRemoveAds,
        [this] {
            if (engine::Ref<UIBase> window = OpenUI("IAPView", false)) {
                window->Show(UIArg(1));
            }
        },
        false);
    WireMenuButton(
        btnAddSpeed, [this] { OpenByName("Window_AddSpeed"); }, true);
    if (btnSupply) {
        RegBtnClick(*btnSupply, [this](engine::Transform&) { OnClickSupply(); });
        btnSupply->OnClick().Add([this] { PlayBtnClickSound("ui_button"); });
    }
    WireMenuButton(
        btnSelectWeapon,
        [this] {
            if (engine::Ref<UIBase> window = OpenUI("WeaponView", false, m_TextParent.TryGet())) {
                window->Show(UIArg::Any(m_WeaponSprites));
            }
        },
        true);
    WireMenuButton(
        btnShop, [this] { OpenByName("ShopView"); }, true);
    WireMenuButton(
        btnSafeBox,
        [this] {
            if (engine::Ref<UIBase> window = OpenUI("SafeBoxView", false)) {
                window->Show(UIArg(PlayerModel::Instance().Safebox().SafeBoxTYPE()));
            }
        },
        true);
    for (const engine::Ref<engine::Button>& bar : {btnDiamond, btnStamina}) {
        if (bar) {
            bar->OnClick().Add([this] { PlayBtnClickSound("ui_button"); });
        }
    }
}

void IdleWeaponView::OpenByName(std::string_view name, engine::Transform* parent)
{
    OpenUI(name, false, parent);
}

void IdleWeaponView::SetWeaponSprites(std::vector<std::shared_ptr<const engine::Sprite>> weaponSprites,
                                      engine::Ref<engine::Transform> txtParent)
{
    m_WeaponSprites = std::move(weaponSprites);
    m_TextParent = std::move(txtParent);
    m_Text = {};
    if (engine::Transform* parent = m_TextParent.TryGet()) {
        m_Text = parent->Find("Text");
    }
}

void IdleWeaponView::OnStart()
{
    StartBoard();
}

void IdleWeaponView::StartBoard()
{
    PlayerModel& player = PlayerModel::Instance();
    WeaponModel& weapons = WeaponModel::Instance();
    SetShown(m_InputField, false);
    SetShown(InputFieldWeapon, false);
    if (player.FreeBoxLocked()) {
        player.SetFreeBoxLocked(weapons.GetUnlockedMaxWeapon() < 5);
    }
    btnSupply_Effect_star = ChildOf(btnSupply, "NoGiftBox/Effect_star");
    m_AddSpeedAni = ChildOf(btnAddSpeed, "Ani");
    m_AddSpeedNoAni = ChildOf(btnAddSpeed, "NoAni");
    PrewarmGoldLabels();
    StartCoroutine(IncomeLoop());
    StartCoroutine(ZhuanRedLoop());
    RefreshTaskRed();
    RefreshRemoveAds();
    if (engine::Ref<engine::Transform> up = transform().Find("UpContainer")) {
        const glm::vec3 at = up->LocalPosition();
        up->SetLocalPosition({0.0f, at.y - static_cast<float>(SDKMgr::GetNotchHeight()), 0.0f});
    }
    if (m_Effect_Obj) {
        m_Effect = engine::Instantiate(m_Effect_Obj, transform());
    }
    RefreshBuyButton();
    SetText(txtGold, ExtendTool::GetFormatCoin(player.Gold(), 1));
    SetText(txtCurrentLevel, std::to_string(LevelModel::Instance().CurrentLevel().ID() - 10000));
    SetText(txtStamina, std::to_string(player.Stamina()));
    SetText(txtDiamond, std::to_string(player.Diamond()));
    RefreshSafeBox();
    SetShown(txtStaminaTime, player.Stamina() == 0);
    SetShown(txtStamina, player.Stamina() != 0);
    RefreshBoostDisplay();
    SetShown(imgAcceleratedNumReward, !player.AcceleratedNumReward() && player.AcceleratedNum() >= 5);
    RefreshCurrentWeapon();
    for (const engine::Ref<IdleWeapon>& slot : m_IdleWeapons) {
        if (slot) {
            slot->Init(*this);
        }
    }
    CalcIdleEarnings();
    GameManager& manager = GameManager::Instance();
    if (manager.m_ShowCoinAni) {
        manager.m_ShowCoinAni = false;
        Dispatcher::Param burst(3);
        Dispatcher::Instance().Notify("ShowCoinsAni", burst);
    }
    RefreshMaxWeapon();
    m_Started = true;
    ShowGuideOrOpening();
}

// ---- queries ----

IdleWeapon& IdleWeaponView::Slot(std::int32_t parkid) const
{
    return *m_IdleWeapons.at(static_cast<std::size_t>(parkid));
}

std::vector<IdleWeapon*> IdleWeaponView::GetNullPark() const
{
    std::vector<IdleWeapon*> empty;
    for (const engine::Ref<IdleWeapon>& slot : m_IdleWeapons) {
        if (slot && !slot->IsParkWeapon()) {
            empty.push_back(slot.TryGet());
        }
    }
    return empty;
}

bool IdleWeaponView::CanBuyWeapon() const
{
    return std::any_of(m_IdleWeapons.begin(), m_IdleWeapons.end(),
                       [](const engine::Ref<IdleWeapon>& slot) { return slot && !slot->IsParkWeapon(); });
}

std::int32_t IdleWeaponView::GetIdleWeaponNum() const
{
    return static_cast<std::int32_t>(
        std::count_if(m_IdleWeapons.begin(), m_IdleWeapons.end(),
                      [](const engine::Ref<IdleWeapon>& slot) { return slot && slot->IsParkWeapon(); }));
}

std::int32_t IdleWeaponView::GetIdleMaxIDWeapon() const
{
    std::int32_t best = 0;
    for (const engine::Ref<IdleWeapon>& slot : m_IdleWeapons) {
        if (slot && slot->IsParkWeapon()) {
            best = std::max(best, slot->Weapon_Id());
        }
    }
    return best;
}

std::int32_t IdleWeaponView::GetIdleMaxIDWeaponNum() const
{
    const std::int32_t best = GetIdleMaxIDWeapon();
    return static_cast<std::int32_t>(std::count_if(
        m_IdleWeapons.begin(), m_IdleWeapons.end(), [best](const engine::Ref<IdleWeapon>& slot) {
            return slot && slot->IsParkWeapon() && slot->Weapon_Id() == best;
        }));
}

std::int32_t IdleWeaponView::GetDayuWeaponCount(std::int32_t id) const
{
    return static_cast<std::int32_t>(
        std::count_if(m_IdleWeapons.begin(), m_IdleWeapons.end(), [id](const engine::Ref<IdleWeapon>& slot) {
            return slot && (slot->IsParkWeapon() ? slot->Weapon_Id() : 0) > id;
        }));
}

std::vector<IdleWeapon*> IdleWeaponView::FindSameParkWeapon(std::int32_t p) const
{
    std::vector<IdleWeapon*> same;
    const std::int32_t id = Slot(p).Weapon_Id();
    for (const engine::Ref<IdleWeapon>& slot : m_IdleWeapons) {
        if (slot && slot->parkid != p && slot->Weapon_Id() == id) {
            same.push_back(slot.TryGet());
        }
    }
    return same;
}

void IdleWeaponView::ShowSameParkWeaponHints(std::int32_t p)
{
    const std::int32_t id = Slot(p).Weapon_Id();
    for (const engine::Ref<IdleWeapon>& slot : m_IdleWeapons) {
        if (slot && slot->parkid != p && slot->Weapon_Id() == id) {
            slot->ShowOrHideImgHint(true);
        }
    }
}

void IdleWeaponView::HideImgHint()
{
    for (const engine::Ref<IdleWeapon>& slot : m_IdleWeapons) {
        if (slot) {
            slot->ShowOrHideImgHint(false);
        }
    }
}

std::shared_ptr<const engine::Sprite> IdleWeaponView::GetWeaponSprite(std::int32_t id) const
{
    if (id <= 0) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(id - 1);
    if (index < m_WeaponSprites.size() && m_WeaponSprites[index]) {
        return m_WeaponSprites[index];
    }
    if (std::shared_ptr<const engine::Sprite> picture =
            engine::SpriteAtlas::Find("weapon_" + std::to_string(id))) {
        return picture;
    }
    const WeaponModel& weapons = WeaponModel::Instance();
    if (id > weapons.WeaponCount()) {
        return nullptr;
    }
    return TypeBadge(weapons.GetWeaponById(id).WeaponType());
}

void IdleWeaponView::ShowAddGold(const Decimal& num, const engine::Transform& posTran)
{
    engine::Ref<engine::GameObject> label = PoolManager::Instance().GetObject(kGoldLabelPool);
    if (!label) {
        return;
    }
    GoldLabelAnimation(*label).Show(num, &GoldLabelParent(), posTran);
}

AddGoldAnimation& IdleWeaponView::GoldLabelAnimation(engine::GameObject& label)
{
    // The pooled label is a plain engine object; the animation joins it on its first use.
    if (engine::Ref<AddGoldAnimation> pop = label.GetComponent<AddGoldAnimation>()) {
        return *pop;
    }
    AddGoldAnimation& pop = label.AddComponent<AddGoldAnimation>();
    if (engine::Ref<engine::Transform> text = label.transform().Find("Text")) {
        pop.txt = text->gameObject().GetComponent<engine::Text>();
    }
    return pop;
}

void IdleWeaponView::PrewarmGoldLabels()
{
    PoolManager& pools = PoolManager::Instance();
    pools.Prewarm(kGoldLabelPool, kWarmGoldLabels, &GoldLabelParent());
    if (const ObjectPool* pool = pools.FindPool(kGoldLabelPool)) {
        for (const engine::Ref<engine::GameObject>& label : pool->PrefabList()) {
            if (engine::GameObject* object = label.TryGet()) {
                GoldLabelAnimation(*object);
            }
        }
    }
}

engine::Transform& IdleWeaponView::GoldLabelParent()
{
    engine::Transform* anchor = m_Text.TryGet();
    return anchor ? *anchor : transform();
}

void IdleWeaponView::SetLajitongType(std::string_view strTrigger)
{
    if (!m_Lajitong) {
        return;
    }
    if (strTrigger == "Open") {
        m_Lajitong->SetTrigger("Open");
        m_Lajitong->SetBool("Close", false);
        m_Lajitong->SetBool("Idle", false);
    } else if (strTrigger == "Idle") {
        m_Lajitong->SetBool("Idle", true);
        m_Lajitong->SetBool("Close", true);
    } else if (strTrigger == "Close") {
        m_Lajitong->SetBool("Close", true);
    }
}

engine::Transform& IdleWeaponView::LajitongTransform() const
{
    return btnDelete ? btnDelete->transform() : transform();
}

void IdleWeaponView::CreateParkWeapon(std::int32_t park_id, const Weapon& weaponTemp)
{
    Slot(park_id).WeaponComeIn(weaponTemp.ID(), 0.0f, weaponTemp.OutPut_Gold(), weaponTemp.Out_Show_Gold(),
                               weaponTemp.Interval(), weaponTemp.Output_Gold_Second());
}

// ---- buttons ----

void IdleWeaponView::OnClickBuyWeapon()
{
    PlayBtnClickSound("ui_purchase");
    // The slot of a merge still flying looks empty; the merged gun lands before a bought one is placed.
    if (BlinkAnimation* blink = BlinkAnimation::Instance()) {
        blink->Complete();
    }
    WeaponModel& weapons = WeaponModel::Instance();
    Weapon& weapon = weapons.CurrentIdleBuyWeapon();
    const std::vector<IdleWeapon*> empty = GetNullPark();
    if (empty.empty()) {
        return;
    }
    PlayerModel& player = PlayerModel::Instance();
    // The first lesson buys into slot 1, next to the starting gun; a gun already standing there (moved in
    // while the lesson was up) is never bought over.
    const bool lessonSlot = !player.GuideHechengBtn() && SlotCount() > 1 && !Slot(1).IsParkWeapon();
    const std::int32_t target = lessonSlot ? 1 : empty.front()->parkid;
    if (!player.GetGold(weapons.BuyGold())) {
        SDKMgr::ShowToast(kNoCoinsToast);
        return;
    }
    CreateParkWeapon(target, weapon);
    weapon.UpdateBuyGoldTime();
    weapons.UpdatemCurrentIdleBuyWeapon();
    UpdateGold(player.Gold());
    RefreshBuyButton();
}

void IdleWeaponView::RefreshBuyButton()
{
    WeaponModel& weapons = WeaponModel::Instance();
    SetText(txtBuyGoldCar, ExtendTool::GetFormatCoin(weapons.BuyGold(), 1));
    if (btnBuyWeapon) {
        btnBuyWeapon->SetInteractable(CanBuyWeapon());
    }
    if (imgBuyIcon) {
        imgBuyIcon->SetSprite(GetWeaponSprite(weapons.CurrentIdleBuyWeaponID()));
    }
    SetText(txtWeaponID, std::to_string(weapons.CurrentIdleBuyWeaponID()));
}

void IdleWeaponView::OnClickGame()
{
    if (btnhandObj_temp) {
        engine::Object::Destroy(*btnhandObj_temp);
        btnhandObj_temp = {};
    }
    if (engine::Reachability::InternetReachability() == engine::NetworkReachability::NotReachable) {
        Dispatcher::Instance().Notify(EventName::UI_NotNet);
        return;
    }
    if (!PlayerModel::Instance().GetStamina(Const::Default_OnceGameStamina)) {
        SDKMgr::ShowToast(kNoEnergyToast);
        OpenUI("StaminaView", false);
        return;
    }
    GameManager& manager = GameManager::Instance();
    manager.m_AddHomePage = false;
    manager.LoadPlayScene();
    if (engine::Ref<UIBase> loading = OpenUI("Loading", true)) {
        loading->Show(UIArg(kBattleScene));
    }
    Dispatcher::Instance().Notify("HideTopUI");
}

void IdleWeaponView::OnClickSet()
{
    OpenUI("SetView", false);
}

void IdleWeaponView::OnPhoneClickBack()
{
    OpenUI("QuitUIPage", false);
}

// ---- labels and indicators ----

void IdleWeaponView::RefreshCurrentWeapon()
{
    WeaponModel& weapons = WeaponModel::Instance();
    SetText(txtCurrentWeaponID, "LV." + std::to_string(weapons.CurrentWeapon().ID()));
    engine::Ref<GunModelView> model =
        GunPos ? GunPos->gameObject().GetComponent<GunModelView>() : engine::Ref<GunModelView>();
    if (model) {
        model->SetGun(weapons.CurrentWeapon().GunModel());
    }
    if (imgCurrentWeapon) {
        // The turning model takes the picture's place once it has one to show.
        imgCurrentWeapon->SetSprite(GetWeaponSprite(weapons.CurrentWeapon().ID()));
        SetShown(imgCurrentWeapon, !model || !model->WeaponObj());
    }
}

void IdleWeaponView::RefreshMaxWeapon()
{
    SetText(txtMaxWeapon, "LV." + std::to_string(WeaponModel::Instance().GetUnlockedMaxWeapon()));
    SetSupplyState();
}

void IdleWeaponView::RefreshTaskRed()
{
    const TaskModel& tasks = TaskModel::Instance();
    SetShown(ChildOf(btnTask, "taskRed"), tasks.HasCompleted() || tasks.TaskModel_FristClick());
}

void IdleWeaponView::RefreshRemoveAds()
{
    if (!btnRemoveAds) {
        return;
    }
    const GameManager& manager = GameManager::Instance();
    if (manager.IOSClearSomeIAP || UserModel::Instance().RemoveAds()) {
        SetShown(btnRemoveAds, false);
        return;
    }
    SetShown(ChildOf(btnRemoveAds, "removeAdsRed"), manager.idleShowRewardRed);
}

void IdleWeaponView::RefreshSafeBox()
{
    Safebox& safebox = PlayerModel::Instance().Safebox();
    engine::Ref<engine::GameObject> timeParent;
    if (txtSafeBoxTime) {
        if (engine::Ref<engine::Transform> parent = txtSafeBoxTime->transform().Parent()) {
            timeParent = engine::Ref<engine::GameObject>(parent->gameObject());
        }
    }
    if (safebox.Locked()) {
        SetShown(timeParent, false);
        SetShown(btnSafeBox, false);
        return;
    }
    SetShown(btnSafeBox, true);
    if (safebox.IsMax()) {
        SetText(txtSafeBoxDiamond, "FULL");
        SetShown(timeParent, true);
        if (!m_SafeBoxRoutine.IsRunning()) {
            m_SafeBoxRoutine = StartCoroutine(SafeBoxTimeLoop());
        }
        return;
    }
    SetText(txtSafeBoxDiamond, std::to_string(safebox.Diamond()));
    SetShown(timeParent, false);
}

engine::Coroutine IdleWeaponView::SafeBoxTimeLoop()
{
    while (true) {
        const double left = engine::DateTime::SecondsBetween(engine::DateTime::Now(),
                                                             PlayerModel::Instance().Safebox().VanishTime());
        const auto minutes = static_cast<std::int64_t>(left / 60.0);
        SetText(txtSafeBoxTime, left > 0.0 ? UtilTools::ToSecond(minutes) : std::string("00:00"));
        co_await engine::WaitForSeconds{60.0};
    }
}

engine::Coroutine IdleWeaponView::ZhuanRedLoop()
{
    m_ZhuanRed = ChildOf(btnZhuanPan, "ZhuanRed");
    while (true) {
        const double since = engine::DateTime::SecondsBetween(PlayerModel::Instance().LastZhuanPanVideoTime(),
                                                              engine::DateTime::Now());
        SetShown(m_ZhuanRed, static_cast<std::int64_t>(300.0 - since) <= 0);
        co_await engine::WaitForSeconds{1.0};
    }
}

void IdleWeaponView::ShowStamina()
{
    const std::int32_t stamina = PlayerModel::Instance().Stamina();
    SetText(txtStamina, std::to_string(stamina));
    SetShown(txtStaminaTime, stamina == 0);
    SetShown(txtStamina, stamina != 0);
}

void IdleWeaponView::ShowRecoverStamina(EventPayload* payload)
{
    const auto& seconds = PayloadCast<Dispatcher::Param>(payload);
    const std::int32_t stamina = PlayerModel::Instance().Stamina();
    SetText(txtStamina, std::to_string(stamina));
    SetShown(txtStaminaTime, stamina == 0);
    SetShown(txtStamina, stamina != 0);
    if (stamina == 0) {
        SetText(txtStaminaTime, UtilTools::ToSecond(seconds.intValue));
    }
}

void IdleWeaponView::UpdateDiamond()
{
    if (!txtDiamond) {
        return;
    }
    const std::int32_t to = PlayerModel::Instance().Diamond();
    std::int32_t form = 0;
    try {
        form = std::stoi(txtDiamond->text());
    } catch (const std::exception&) {
        form = 0;
    }
    if (form == to) {
        return;
    }
    engine::Transform& label = txtDiamond->transform();
    engine::DOKill(label);
    engine::DOScale(label, 1.2f, 0.3f).OnComplete([ref = engine::Ref<engine::Transform>(label)] {
        if (ref) {
            engine::DOScale(*ref, 1.0f, 0.3f);
        }
    });
    StopCoroutine(m_DiamondRoutine);
    m_DiamondRoutine = StartCoroutine(ChangeDiamond(form, to));
}

engine::Coroutine IdleWeaponView::ChangeDiamond(std::int32_t form, std::int32_t to)
{
    float timer = 0.0f;
    while (timer <= 0.5f) {
        timer += engine::Time::DeltaTime();
        const float t = std::clamp(timer * 2.0f, 0.0f, 1.0f);
        const auto value =
            static_cast<std::int32_t>(static_cast<float>(form) + (static_cast<float>(to - form)) * t);
        SetText(txtDiamond, std::to_string(timer > 0.5f ? to : value));
        co_await engine::NextFrame{};
    }
}

// ---- gold ----

void IdleWeaponView::UpdateGold(const Decimal& gold)
{
    if (txtGold) {
        std::string text = ExtendTool::GetFormatCoin(gold, 1);
        if (text != txtGold->text()) {
            const float form = ExtendTool::FormatUnitToFolat(txtGold->text());
            const float to = ExtendTool::FormatUnitToFolat(text);
            std::string unit = ExtendTool::GetUnit(text);
            engine::Transform& label = txtGold->transform();
            engine::DOKill(label);
            engine::DOScale(label, 1.2f, 0.2f).OnComplete([ref = engine::Ref<engine::Transform>(label)] {
                if (ref) {
                    engine::DOScale(*ref, 1.0f, 0.2f);
                }
            });
            StopCoroutine(m_GoldRoutine);
            m_GoldRoutine = StartCoroutine(ChangeGold(form, to, std::move(unit)));
        }
    }
    if (btnBuyWeapon && !btnBuyWeapon->Interactable() && CanBuyWeapon()) {
        btnBuyWeapon->SetInteractable(true);
    }
}

engine::Coroutine IdleWeaponView::ChangeGold(float form, float to, std::string unit)
{
    strDanwei = unit.empty() ? "0" : "0.0";
    const char* format = unit.empty() ? "%.0f%s" : "%.1f%s";
    float timer = 0.0f;
    std::array<char, 64> buffer{};
    while (timer <= 0.2f) {
        timer += engine::Time::DeltaTime();
        const float t = std::clamp(timer * 5.0f, 0.0f, 1.0f);
        const float value = form + (to - form) * t;
        std::snprintf(buffer.data(), buffer.size(), format, static_cast<double>(value), unit.c_str());
        if (txtGold) {
            txtGold->SetText(buffer.data());
        }
        co_await engine::NextFrame{};
    }
}

void IdleWeaponView::CalcIdleEarnings()
{
    m_IdsScratch.clear();
    for (const engine::Ref<IdleWeapon>& slot : m_IdleWeapons) {
        if (slot && slot->IsParkWeapon()) {
            m_IdsScratch.push_back(slot->Weapon_Id());
        }
    }
    if (m_IdsScratch.empty()) {
        m_Earnings = Decimal();
        return;
    }
    m_Earnings = BoardRules::Earnings(m_IdsScratch, WeaponModel::Instance());
    RefreshIncomeLabel();
}

void IdleWeaponView::RefreshIncomeLabel()
{
    GameManager::Instance().glod_second = m_Earnings;
    PlayerModel& player = PlayerModel::Instance();
    std::string text = ExtendTool::GetFormatCoin(m_Earnings * Decimal(player.AcceleratedRewardNun()), 1);
    text += "/s";
    SetText(txtAddGold, text);
    player.Out_Gold = std::move(text);
}

engine::Coroutine IdleWeaponView::IncomeLoop()
{
    co_await engine::WaitForSeconds{1.0};
    while (true) {
        PlayerModel& player = PlayerModel::Instance();
        player.AddGold(m_Earnings * Decimal(player.AcceleratedRewardNun()));
        m_GoldArgs.GoldNum = player.Gold();
        UpdateGold(m_GoldArgs.GoldNum);
        co_await engine::WaitForSeconds{1.0};
    }
}

// ---- events from other windows ----

void IdleWeaponView::ShowNewWeaponWindow(EventPayload* payload)
{
    auto& args = PayloadCast<NewWeaponArgs>(payload);
    args.m_From_WeaponSprite = GetWeaponSprite(args.m_From_WeaponID);
    args.m_To_WeaponSprite = GetWeaponSprite(args.m_To_WeaponID);
    const engine::Ref<IdleWeaponView> self(*this);
    args.closeAction = [self] {
        if (self) {
            self->GuideFreeBox();
        }
    };
    RefreshCurrentWeapon();
    if (engine::Ref<UIBase> window = OpenUI("NewWeaponWindow", false, m_TextParent.TryGet())) {
        window->Show(UIArg(args));
    }
}

void IdleWeaponView::ShopBuyWeapon(EventPayload* payload)
{
    const auto& param = PayloadCast<Dispatcher::Param>(payload);
    const std::vector<IdleWeapon*> empty = GetNullPark();
    if (empty.empty()) {
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(empty.size()));
    CreateParkWeapon(empty[static_cast<std::size_t>(pick)]->parkid,
                     WeaponModel::Instance().GetWeaponById(param.intValue));
    UpdateGold(PlayerModel::Instance().Gold());
    RefreshBuyButton();
    RefreshIncomeLabel();
}

void IdleWeaponView::ViewOut()
{
    SetShown(m_Effect, false);
    SetShown(m_Effect_Dianliu, false);
    SetShown(btnGame, false);
    SetShown(btnSupply_Effect_star, false);
    SetShown(Light_Canvas, false);
}

void IdleWeaponView::ViewGoBack()
{
    RefreshTaskRed();
    RefreshRemoveAds();
    SetShown(btnGame, true);
    SetShown(btnSupply_Effect_star, true);
    SetShown(Light_Canvas, true);
    SetShown(btnhandObj_temp, true);
    SetShown(m_Effect, true);
    SetShown(m_Effect_Dianliu, true);
    const PlayerModel& player = PlayerModel::Instance();
    SetShown(imgAcceleratedNumReward, !player.AcceleratedNumReward() && player.AcceleratedNum() >= 5);
    if (m_ShowFreeGunAni) {
        m_ShowFreeGunAni = false;
        if (m_FreeGun && m_TextParent) {
            if (engine::Ref<engine::GameObject> effect =
                    engine::Instantiate(m_FreeGun, m_TextParent.TryGet())) {
                effect->transform().SetLocalPosition({0.0f, 0.0f, -210.0f});
                engine::Object::Destroy(*effect, 2.0f);
            }
        }
    }
    if (!GameManager::Instance().m_AddHomePage) {
        return;
    }
    UserModel& user = UserModel::Instance();
    user.HomeBack += 1;
    if (!user.ShowInterstitial_homepage_Ad()) {
        return;
    }
    ShowInterstitalArgs shown;
    shown.showType = 1;
    shown.sceneId = 2;
    Dispatcher::Instance().Notify("ShowInterstital", shown);
    SDKMgr::ShowInterstital("interstitial_homepage",
                            [](const std::optional<std::string>&, std::int32_t type) {
                                if (type == 3) {
                                    ShowInterstitalArgs done;
                                    done.showType = 2;
                                    done.sceneId = 2;
                                    Dispatcher::Instance().Notify("ShowInterstital", done);
                                }
                            });
    SDKMgr::TrackEvent("interstitial_homepage", SDKMgr::TokenOf("interstitial_homepage"));
}

} // namespace game
