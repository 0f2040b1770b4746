#include "game/board/IdleWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BlinkAnimation.h"
#include "game/board/BoardRules.h"
#include "game/board/IdleWeaponView.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/core/WindowArgs.h"
#include "game/model/PlayerModel.h"
#include "game/model/SoundManager.h"
#include "game/model/TaskModel.h"
#include "game/model/UserModel.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <vector>

namespace game {

namespace {

constexpr std::string_view kDeleteName = "btnDelete";
constexpr float kDragAlpha = 0.6f;

template <class T> void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component && component->gameObject().ActiveSelf() != shown) {
        component->gameObject().SetActive(shown);
    }
}

// The first object of that name below `root`, depth first.
engine::Transform* FindBelow(engine::Transform& root, std::string_view name)
{
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::Transform& child = root.GetChild(i);
        if (child.gameObject().Name() == name) {
            return &child;
        }
        if (engine::Transform* found = FindBelow(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The hits of the last pointer query; kept so a drag does not allocate on every move.
std::vector<engine::RaycastResult>& Hits()
{
    static std::vector<engine::RaycastResult> hits;
    return hits;
}

} // namespace

void IdleWeapon::Reflect(engine::TypeBuilder<IdleWeapon>& builder)
{
    builder.Field("parkid", &IdleWeapon::parkid);
}

void IdleWeapon::Start()
{
    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height()));
    width = screen.x * 0.5f;
    height = screen.y * 0.5f;
    wf = screen.x > 0.0f ? 1080.0f / screen.x : 1.0f;
}

void IdleWeapon::Init(IdleWeaponView& idleWeaponView)
{
    weapon_id = WeaponModel::Instance().GetIdleWeaponID(parkid);
    isParkWeapon = weapon_id != 0;
    engine::Transform& self = transform();
    if (engine::Transform* icon = FindBelow(self, "imgWeaponIcon")) {
        imgWeaponIcon = icon->gameObject().GetComponent<engine::Image>();
    }
    if (engine::Transform* id = FindBelow(self, "txtWeaponID")) {
        txtWeaponID = id->gameObject().GetComponent<engine::Text>();
    }
    if (engine::Transform* hint = FindBelow(self, "imgHint")) {
        imgHint = hint->gameObject().GetComponent<engine::Image>();
    }
    SetShown(imgHint, false);
    if (engine::Ref<engine::Transform> row = self.Parent()) {
        if (engine::Ref<engine::Transform> grand = row->Parent()) {
            if (engine::Ref<engine::Transform> drag = grand->Find("imgDragWeaponIcon")) {
                imgDragWeaponIcon = drag->gameObject().GetComponent<engine::Image>();
                rectDragWeaponIcon = drag->gameObject().GetComponent<engine::RectTransform>();
            }
        }
    }
    if (engine::Ref<engine::Canvas> own =
            gameObject().GetComponentInParent<engine::Canvas>(engine::Inactive::Include)) {
        canvas = engine::Ref<engine::Canvas>(own->RootCanvas());
        m_GraphicRaycaster = canvas->gameObject().GetComponent<engine::GraphicRaycaster>();
    }
    m_IdleWeaponView = engine::Ref<IdleWeaponView>(idleWeaponView);
    if (!isParkWeapon) {
        ShowWeapon(false);
        return;
    }
    timer = engine::PlayerPrefs::GetFloat(TimerKey(), 0.0f);
    UpdateWeaponIcon();
    const Weapon& weapon = WeaponModel::Instance().GetWeaponById(weapon_id);
    WeaponComeIn(weapon_id, timer, weapon.OutPut_Gold(), weapon.Out_Show_Gold(), weapon.Interval(),
                 weapon.Output_Gold_Second());
}

void IdleWeapon::ShowWeapon(bool shown)
{
    SetShown(txtWeaponID, shown);
    SetShown(imgWeaponIcon, shown);
}

void IdleWeapon::UpdateWeaponIcon()
{
    if (txtWeaponID) {
        txtWeaponID->SetText(std::to_string(weapon_id));
    }
    if (imgWeaponIcon) {
        SetShown(imgWeaponIcon, true);
        if (m_IdleWeaponView) {
            imgWeaponIcon->SetSprite(m_IdleWeaponView->GetWeaponSprite(weapon_id));
        }
        imgWeaponIcon->SetColor(engine::Color::White());
    }
}

void IdleWeapon::WeaponComeIn(std::int32_t carid, float gold_time, const Decimal& outGold,
                              const Decimal& outShowGold, std::int32_t interval,
                              const Decimal& outputgoldsecond)
{
    timer = gold_time;
    weapon_id = carid;
    out_Gold = outGold;
    out_Show_Gold = outShowGold;
    output_gold_second = outputgoldsecond;
    gold_interval = static_cast<float>(interval) * 0.001f;
    if (carid != 0) {
        isParkWeapon = true;
        SetShown(txtWeaponID, true);
        UpdateWeaponIcon();
    } else {
        isParkWeapon = false;
        ShowWeapon(false);
    }
    WeaponModel::Instance().SetIdleWeaponID(parkid, carid);
    Dispatcher::Instance().Notify("CalcIdleEarnings");
}

void IdleWeapon::WeaponComeIn(std::int32_t carid)
{
    const Weapon& weapon = WeaponModel::Instance().GetWeaponById(carid);
    WeaponComeIn(carid, 0.0f, weapon.OutPut_Gold(), weapon.Out_Show_Gold(), weapon.Interval(),
                 weapon.Output_Gold_Second());
}

void IdleWeapon::WeaponGetOut()
{
    isParkWeapon = false;
    ShowWeapon(false);
    timer = 0.0f;
    weapon_id = 0;
    engine::PlayerPrefs::SetFloat(TimerKey(), 0.0f);
    gold_interval = 0.0f;
    output_gold_second = Decimal();
    out_Gold = Decimal();
    WeaponModel::Instance().SetIdleWeaponID(parkid, 0);
}

void IdleWeapon::ShowOrHideImgHint(bool show)
{
    SetShown(imgHint, show);
}

bool IdleWeapon::HintShown() const
{
    return imgHint && imgHint->gameObject().ActiveSelf();
}

void IdleWeapon::Update()
{
    if (!isParkWeapon) {
        return;
    }
    timer += engine::Time::DeltaTime() * static_cast<float>(PlayerModel::Instance().AcceleratedRewardNun());
    if (!(timer > gold_interval)) {
        return;
    }
    timer -= gold_interval;
    m_GoldArgs.GoldNum = PlayerModel::Instance().Gold();
    if (!showText) {
        showText = true;
        return;
    }
    if (m_IdleWeaponView) {
        m_IdleWeaponView->ShowAddGold(out_Show_Gold, transform());
    }
    Dispatcher::Instance().Notify("UpdateGold", m_GoldArgs);
    showText = false;
}

void IdleWeapon::SaveTimer() const
{
    engine::PlayerPrefs::SetFloat(TimerKey(), timer);
}

void IdleWeapon::OnDestroy()
{
    SaveTimer();
}

void IdleWeapon::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus) {
        SaveTimer();
    }
}

engine::GameObject* IdleWeapon::GetOverUI() const
{
    if (!m_GraphicRaycaster) {
        return nullptr;
    }
    engine::PointerEventData data;
    data.Position = m_PointerPosition;
    std::vector<engine::RaycastResult>& hits = Hits();
    hits.clear();
    m_GraphicRaycaster->Raycast(data, hits);
    if (hits.size() < 2) {
        return nullptr;
    }
    return hits[1].Object.TryGet();
}

void IdleWeapon::OnPointerDown(engine::PointerEventData& eventData)
{
    m_PointerPosition = eventData.Position;
    if (!isParkWeapon) {
        return;
    }
    Dispatcher::Param param(1);
    Dispatcher::Instance().Notify("ActiveMask", param);
}

void IdleWeapon::OnDrag(engine::PointerEventData& eventData)
{
    m_PointerPosition = eventData.Position;
    if (!isParkWeapon || !m_IdleWeaponView) {
        return;
    }
    if (imgWeaponIcon && imgWeaponIcon->color().A != kDragAlpha) {
        imgWeaponIcon->SetColor(engine::Color{1.0f, 1.0f, 1.0f, kDragAlpha});
    }
    if (imgDragWeaponIcon && imgWeaponIcon && imgDragWeaponIcon->sprite() != imgWeaponIcon->sprite()) {
        imgDragWeaponIcon->SetSprite(imgWeaponIcon->sprite());
    }
    if (!showImgHint) {
        showImgHint = true;
        m_IdleWeaponView->ShowSameParkWeaponHints(parkid);
    }
    // Canvas units per pixel: 1080 / width where the canvas matches the width, and still under the finger on
    // a window wide enough for the canvas to match the height.
    if (canvas && canvas->ScaleFactor() > 0.0f) {
        wf = 1.0f / canvas->ScaleFactor();
    }
    if (rectDragWeaponIcon) {
        rectDragWeaponIcon->SetAnchoredPosition(
            {(eventData.Position.x - width) * wf, (eventData.Position.y - height) * wf});
    }
    SetShown(imgDragWeaponIcon, true);
    engine::GameObject* over = GetOverUI();
    if (over && over->Name() == kDeleteName) {
        if (!m_EnterDelete) {
            m_EnterDelete = true;
            engine::Log::Info("进入垃圾桶");
            m_IdleWeaponView->SetLajitongType("Open");
        }
    } else if (m_EnterDelete) {
        m_EnterDelete = false;
        engine::Log::Info("离开垃圾桶");
        m_IdleWeaponView->SetLajitongType("Close");
    }
}

void IdleWeapon::Restore()
{
    if (imgWeaponIcon) {
        imgWeaponIcon->SetColor(engine::Color::White());
    }
    RestDragPicture();
}

// The rest point lies off a portrait screen only: on a wider window it is on screen, so the picture is also
// hidden between drags.
void IdleWeapon::RestDragPicture()
{
    if (rectDragWeaponIcon) {
        rectDragWeaponIcon->SetAnchoredPosition3D({kDragRest, kDragRest, 0.0f});
    }
    SetShown(imgDragWeaponIcon, false);
}

void IdleWeapon::OnPointerUp(engine::PointerEventData& eventData)
{
    m_PointerPosition = eventData.Position;
    if (!isParkWeapon || !m_IdleWeaponView) {
        return;
    }
    // A merge still flying lands first: its slot looks empty until then, and a gun dropped there would be
    // replaced by the merged one.
    if (BlinkAnimation* blink = BlinkAnimation::Instance()) {
        blink->Complete();
    }
    m_IdleWeaponView->SetLajitongType("Idle");
    engine::GameObject* over = GetOverUI();
    m_EnterDelete = false;
    Dispatcher::Param param(0);
    Dispatcher::Instance().Notify("ActiveMask", param);
    if (showImgHint) {
        showImgHint = false;
        m_IdleWeaponView->HideImgHint();
    }
    if (over == nullptr || over == &gameObject()) {
        Restore();
        return;
    }
    if (engine::Ref<IdleWeapon> pc = over->GetComponent<IdleWeapon>()) {
        DropOnSlot(*pc);
        return;
    }
    engine::Log::Info(over->Name());
    if (over->Name() == kDeleteName) {
        Sell();
        return;
    }
    Restore();
}

void IdleWeapon::DropOnSlot(IdleWeapon& pc)
{
    if (!pc.isParkWeapon || pc.weapon_id != weapon_id) {
        Swap(pc);
        return;
    }
    Merge(pc);
}

void IdleWeapon::Swap(IdleWeapon& pc)
{
    const std::int32_t id = weapon_id;
    const float ownTimer = timer;
    const Decimal gold = out_Gold;
    const Decimal showGold = out_Show_Gold;
    const auto interval = static_cast<std::int32_t>(gold_interval * 1000.0f);
    const Decimal perSecond = output_gold_second;
    WeaponComeIn(pc.weapon_id, pc.timer, pc.out_Gold, pc.out_Show_Gold,
                 static_cast<std::int32_t>(pc.gold_interval * 1000.0f), pc.output_gold_second);
    pc.WeaponComeIn(id, ownTimer, gold, showGold, interval, perSecond);
    Restore();
}

void IdleWeapon::Merge(IdleWeapon& pc)
{
    WeaponModel& weapons = WeaponModel::Instance();
    const std::int32_t id = weapon_id;
    if (id >= weapons.WeaponCount()) {
        Restore();
        SDKMgr::ShowToast(kMaxLevelToast);
        return;
    }
    const std::int32_t newId = id + 1;
    GameManager& manager = GameManager::Instance();
    manager.hechengTime += 1;
    const std::int32_t maxBefore = weapons.GetUnlockedMaxWeapon();
    if (newId > maxBefore) {
        weapons.UnlockedCar(newId);
        weapons.UpdateWeaponShopType();
        Dispatcher::Instance().Notify("UpdateMaxWeapon");
        weapons.SetCurrentWeaponByID(newId);
        NewWeaponArgs args;
        args.m_From_WeaponID = id;
        args.m_To_WeaponID = newId;
        Dispatcher::Instance().Notify("ShowNewWeaponWindow", args);
        SoundManager::Instance().PlayAudio("ui_upgrade");
        UserModel& user = UserModel::Instance();
        if (user.FirstHeCheng()) {
            user.SetFirstHeCheng(false);
            LoginArgs login;
            login.loginType = LoginType::FirstHeCheng;
            Dispatcher::Instance().Notify(EventName::LOGIN, login);
        }
        GunLevelArgs level;
        level.weaponID = newId;
        level.weaponLevel = newId;
        Dispatcher::Instance().Notify(EventName::GunLevel, level);
    } else {
        SoundManager::Instance().PlayAudio("ui_merge");
    }
    if (m_IdleWeaponView->HeChengAction_Qian) {
        m_IdleWeaponView->HeChengAction_Qian();
    }
    RestDragPicture();
    OfferHeChengUp(pc, newId, maxBefore);
    m_IdleWeaponView->heChenging = true;
    const std::shared_ptr<const engine::Sprite> sprite = m_IdleWeaponView->GetWeaponSprite(id);
    WeaponGetOut();
    pc.WeaponGetOut();
    weapons.SetIdleWeaponID(pc.parkid, newId);
    pc.ShowWeapon(false);
    const engine::Ref<IdleWeapon> target(pc);
    const engine::Ref<IdleWeaponView> board = m_IdleWeaponView;
    auto done = [target, board, newId] {
        if (target) {
            target->WeaponComeIn(newId);
        }
        if (board) {
            board->heChenging = false;
            if (board->HeChengAction) {
                // The step may replace itself; run a copy.
                const std::function<void()> action = board->HeChengAction;
                action();
            }
        }
        TaskModel::Instance().HeChengOnce();
    };
    const glm::vec3 at =
        pc.imgWeaponIcon ? pc.imgWeaponIcon->transform().Position() : pc.transform().Position();
    if (BlinkAnimation* blink = BlinkAnimation::Instance()) {
        blink->PlayBlinkAnimation(at, sprite, std::move(done));
    } else {
        done();
    }
}

void IdleWeapon::OfferHeChengUp(IdleWeapon& pc, std::int32_t newId, std::int32_t maxBefore)
{
    GameManager& manager = GameManager::Instance();
    PlayerModel& player = PlayerModel::Instance();
    BoardRules::HeChengUpCheck check;
    check.id = weapon_id;
    check.newId = newId;
    check.weaponCount = WeaponModel::Instance().WeaponCount();
    check.upNumOneDay = player.HeChengUpNumOneDay();
    check.maxBefore = maxBefore;
    check.hechengTime = manager.hechengTime;
    check.hechengNum = manager.hechengNum;
    check.sinceLast = engine::Time::GameTime() - manager.lastHeChengTime;
    check.cooldown = manager.heChengTimeCD;
    check.firstOffer = player.FristUpHeCheng();
    check.aboveCount = m_IdleWeaponView->GetDayuWeaponCount(maxBefore - 3);
    if (!BoardRules::OffersHeChengUp(check)) {
        return;
    }
    player.SetFristUpHeCheng(false);
    UIMgr& windows = UIMgr::Instance();
    engine::Ref<UIBase> window =
        windows.LoadUIByName("RewardHeChengUpWindows", windows.UIActive().TryGet(), false);
    if (!window) {
        return;
    }
    HeChengUpArgs args;
    args.currentWeaponID = newId;
    args.nextWeaponID = newId + 2;
    args.currentWeaponSp = m_IdleWeaponView->GetWeaponSprite(newId);
    args.nextUpWeaponSp = m_IdleWeaponView->GetWeaponSprite(newId + 2);
    const engine::Ref<IdleWeapon> target(pc);
    args.action = [target, newId] {
        if (target) {
            target->WeaponComeIn(newId + 2);
        }
        PlayerModel& model = PlayerModel::Instance();
        model.SetHeChengUpNum(model.HeChengUpNum() + 1);
        model.SetHeChengUpNumOneDay(model.HeChengUpNumOneDay() + 1);
    };
    window->Show(UIArg::Any(args));
}

void IdleWeapon::Sell()
{
    IdleWeaponView& board = *m_IdleWeaponView;
    switch (BoardRules::CheckSell(board.GetIdleWeaponNum(), board.GetIdleMaxIDWeaponNum(),
                                  board.GetIdleMaxIDWeapon(), weapon_id)) {
    case BoardRules::SellRefusal::TooFewGuns:
        Restore();
        SDKMgr::ShowToast(kFewGunsToast);
        return;
    case BoardRules::SellRefusal::HighestGun:
        Restore();
        SDKMgr::ShowToast(kHighestGunToast);
        return;
    case BoardRules::SellRefusal::None:
        break;
    }
    const Decimal price = WeaponModel::Instance().GetWeaponById(weapon_id).Sell_Gold();
    board.ShowAddGold(price, board.LajitongTransform());
    PlayerModel::Instance().AddGold(price);
    Dispatcher::Param burst(1);
    Dispatcher::Instance().Notify("ShowCoinsAni", burst);
    m_GoldArgs.GoldNum = PlayerModel::Instance().Gold();
    Dispatcher::Instance().Notify("UpdateGold", m_GoldArgs);
    WeaponGetOut();
    Restore();
    Dispatcher::Instance().Notify("CalcIdleEarnings");
}

} // namespace game
