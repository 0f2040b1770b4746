// The board's supply box and its first-time lessons.
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/IdleWeapon.h"
#include "game/board/IdleWeaponView.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModel.h"
#include "game/model/UserModel.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <string>

namespace game {

namespace {

constexpr engine::Color kDimmed{0.32f, 0.32f, 0.32f, 0.75f};
// Entries of the dimmed pictures that stay lit: the buy button's gun, the two slots of the first merge, the
// two slots of the second.
constexpr std::size_t kBuyPicture = 15;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

engine::Ref<engine::GameObject> Child(const engine::Ref<engine::Button>& button, std::string_view path)
{
    if (!button) {
        return {};
    }
    engine::Ref<engine::Transform> child = button->transform().Find(path);
    return child ? engine::Ref<engine::GameObject>(child->gameObject()) : engine::Ref<engine::GameObject>();
}

// "X" and the count of waiting boxes.
std::string BoxCount(std::int32_t count)
{
    std::string text = "X";
    text += std::to_string(count);
    return text;
}

void SendLogin(LoginType type)
{
    LoginArgs login;
    login.loginType = type;
    Dispatcher::Instance().Notify(EventName::LOGIN, login);
}

} // namespace

// ---- supply box ----

void IdleWeaponView::OnClickSupply()
{
    PlayerModel& player = PlayerModel::Instance();
    if (player.FreeBoxLocked()) {
        SDKMgr::ShowToast(kSupplyLockedToast);
        return;
    }
    if (isHairGifting) {
        return;
    }
    if (!player.GuideGetFreeBox()) {
        engine::Ref<UIBase> window =
            UIMgr::Instance().LoadUIByName("WindowsView_Box", UIMgr::Instance().Second().TryGet(), false);
        AssetChangeArgs args;
        args.m_AssetTypes = AssetTypes::Box;
        const engine::Ref<IdleWeaponView> self(*this);
        args.closeAction = [self] {
            PlayerModel& model = PlayerModel::Instance();
            model.SetGuideGetFreeBox(true);
            model.GetGiftBox(3);
            if (self) {
                GetGetGiftBoxArgs granted;
                granted.m_ShowFreeGunAni = false;
                self->OnGetGiftBox(&granted);
            }
            GameManager::Instance().Report();
        };
        if (window) {
            window->Show(UIArg(args));
        }
        return;
    }
    if (player.Box_Num() < kSupplyPerDay) {
        ClickScaleAni(btnSupply->transform(), [this] { OpenUI("Window_Supply", false); });
        return;
    }
    SDKMgr::ShowToast(kSupplyTomorrowToast);
}

void IdleWeaponView::OnGetGiftBox(EventPayload* payload)
{
    m_ShowFreeGunAni = PayloadCast<GetGetGiftBoxArgs>(payload).m_ShowFreeGunAni;
    HairGiftBox();
}

void IdleWeaponView::HairGiftBox()
{
    if (isHairGifting) {
        return;
    }
    SetSupplyState();
    const PlayerModel& player = PlayerModel::Instance();
    if (player.GiftBoxNum() <= 0) {
        return;
    }
    if (txtGiftBoxNum) {
        txtGiftBoxNum->SetText(BoxCount(player.GiftBoxNum()));
    }
    isHairGifting = true;
    StartCoroutine(GiftBoxLoop());
}

engine::Coroutine IdleWeaponView::GiftBoxLoop()
{
    co_await engine::NextFrame{};
    while (true) {
        PlayerModel& player = PlayerModel::Instance();
        if (player.GiftBoxNum() <= 0) {
            isHairGifting = false;
            RefreshMaxWeapon();
            co_return;
        }
        std::vector<IdleWeapon*> empty = GetNullPark();
        if (!heChenging && !empty.empty()) {
            std::int32_t id = player.GetGiftBoxWeaponID();
            if (id < 1 || id > WeaponModel::Instance().WeaponCount()) {
                // A stored count with no gun queued for it (a broken save): the box still gives the lowest
                // gun.
                engine::Log::Error("IdleWeaponView: gift box " + std::to_string(player.GiftBoxNum()) +
                                   " has no valid gun (" + std::to_string(id) +
                                   " in m_GiftBoxWeaponIds); it gives gun 1");
                id = 1;
            }
            CreateParkWeapon(empty.front()->parkid, WeaponModel::Instance().GetWeaponById(id));
            player.SetGiftBoxNum(player.GiftBoxNum() - 1);
            if (txtGiftBoxNum) {
                txtGiftBoxNum->SetText(player.GiftBoxNum() > 0 ? BoxCount(player.GiftBoxNum())
                                                               : std::string("FREE"));
            }
            RefreshBuyButton();
        }
        co_await engine::WaitForSeconds{1.0};
    }
}

void IdleWeaponView::SetSupplyState()
{
    PlayerModel& player = PlayerModel::Instance();
    if (player.FreeBoxLocked()) {
        player.SetFreeBoxLocked(WeaponModel::Instance().GetUnlockedMaxWeapon() < 5);
    }
    engine::Ref<engine::GameObject> badge;
    if (txtGiftBoxNum) {
        if (engine::Ref<engine::Transform> parent = txtGiftBoxNum->transform().Parent()) {
            badge = engine::Ref<engine::GameObject>(parent->gameObject());
        }
    }
    const engine::Ref<engine::GameObject> noGift = Child(btnSupply, "NoGiftBox");
    const engine::Ref<engine::GameObject> hasGift = Child(btnSupply, "HasGiftBox");
    const engine::Ref<engine::GameObject> locked = Child(btnSupply, "Locked");
    if (player.FreeBoxLocked()) {
        SetShown(badge, false);
        SetShown(hasGift, false);
        SetShown(locked, true);
        SetShown(noGift, false);
        return;
    }
    SetShown(locked, false);
    SetShown(badge, true);
    if (player.GiftBoxNum() > 0) {
        if (txtGiftBoxNum) {
            txtGiftBoxNum->SetText(BoxCount(player.GiftBoxNum()));
        }
        SetShown(noGift, false);
        SetShown(hasGift, true);
        return;
    }
    if (txtGiftBoxNum) {
        txtGiftBoxNum->SetText("FREE");
    }
    if (player.Box_Num() < kSupplyPerDay) {
        SetShown(hasGift, false);
        SetShown(noGift, true);
    } else {
        SetShown(locked, true);
        SetShown(hasGift, false);
        SetShown(noGift, false);
    }
}

// ---- lessons ----

void IdleWeaponView::GuideSetActive(bool active, std::int32_t t)
{
    SetShown(GuideHeCheng, active);
    for (const engine::Ref<engine::Image>& image : m_Array_SpriteRenderers) {
        if (image) {
            image->SetColor(active ? kDimmed : engine::Color::White());
        }
    }
    if (!active) {
        return;
    }
    auto light = [this](std::size_t entry) {
        if (entry < m_Array_SpriteRenderers.size() && m_Array_SpriteRenderers[entry]) {
            m_Array_SpriteRenderers[entry]->SetColor(engine::Color::White());
        }
    };
    if (t == 1) {
        light(kBuyPicture);
    } else if (t == 2) {
        light(3);
        light(4);
    } else if (t == 3) {
        light(4);
        light(5);
    }
}

void IdleWeaponView::ShowGuideOrOpening()
{
    PlayerModel& player = PlayerModel::Instance();
    const bool onlyLevelTwo =
        12 - static_cast<std::int32_t>(GetNullPark().size()) == 1 && GetIdleMaxIDWeapon() == 2;
    // The second lesson is given on a board that holds only the first lesson's gun; on any other board
    // (a restart between its buys and merges, say) it is not, so it never starts over with the wrong guns.
    const bool secondLesson =
        onlyLevelTwo && (!player.GuideHechengBtn_Second() || !player.GuideHecheng_Second());
    const bool lesson = !player.GuideHechengBtn() || !player.GuideHecheng() || secondLesson;
    // Each start pays the time away, also when a lesson comes first; the rest of the opening waits.
    if (lesson && GameManager::Instance().showOfflineWindow) {
        PayOffline(false);
    }
    if (!player.GuideHechengBtn()) {
        GuideBuy(false);
        return;
    }
    if (!player.GuideHecheng()) {
        Guide_HeCheng(0);
        return;
    }
    if (onlyLevelTwo && !player.GuideHechengBtn_Second()) {
        GuideBuy(true);
        return;
    }
    if (onlyLevelTwo && !player.GuideHecheng_Second()) {
        Guide_HeCheng(1);
        return;
    }
    OpeningSequence();
}

engine::Ref<engine::GameObject>
IdleWeaponView::MakePointingCopy(const engine::Ref<engine::Button>& button,
                                 const engine::Ref<engine::GameObject>& handTemplate, glm::vec3 handAt,
                                 std::function<void()> click, std::function<void()> after)
{
    if (!button || !GuideHeCheng) {
        return {};
    }
    engine::Ref<engine::GameObject> copy =
        engine::Instantiate(engine::Ref<engine::GameObject>(button->gameObject()), GuideHeCheng->transform());
    if (!copy) {
        return {};
    }
    copy->SetName(button->gameObject().Name());
    copy->transform().SetPosition(button->transform().Position());
    copy->SetActive(true);
    if (engine::Ref<engine::Button> copied = copy->GetComponent<engine::Button>()) {
        copied->SetInteractable(true);
        RegBtnClick(*copied, [click = std::move(click)](engine::Transform&) { click(); });
        copied->OnClick().Add(std::move(after));
    }
    if (handTemplate) {
        if (engine::Ref<engine::GameObject> pointer = engine::Instantiate(handTemplate, copy->transform())) {
            pointer->SetActive(true);
            pointer->transform().SetLocalPosition(handAt);
        }
    }
    return copy;
}

void IdleWeaponView::GuideBuy(bool second)
{
    if (m_IdleWeapons.empty() || !GuideHeCheng) {
        OpeningSequence();
        return;
    }
    engine::Transform& row = *m_IdleWeapons.front()->transform().Parent();
    GuideHeCheng->transform().SetParent(transform(), false);
    GuideHeCheng->transform().SetSiblingIndex(row.GetSiblingIndex() + 2);
    GuideSetActive(true, 1);
    const engine::Ref<IdleWeaponView> self(*this);
    auto after = [self, second] {
        if (!self) {
            return;
        }
        PlayerModel& player = PlayerModel::Instance();
        if (!second) {
            player.SetGuideHechengBtn(true);
            GameManager::Instance().Report();
            self->Guide_HeCheng(0);
        } else {
            self->buytime += 1;
            if (self->buytime > 1) {
                player.SetGuideHechengBtn_Second(true);
                self->Guide_HeCheng(1);
            } else {
                GameManager::Instance().Report();
                return;
            }
            GameManager::Instance().Report();
        }
        if (self->m_PointingCopy) {
            engine::Object::Destroy(*self->m_PointingCopy);
            self->m_PointingCopy = {};
        }
    };
    m_PointingCopy = MakePointingCopy(
        btnBuyWeapon, hand, {15.0f, 83.0f, 0.0f},
        [self] {
            if (self) {
                self->OnClickBuyWeapon();
            }
        },
        after);
}

engine::Ref<engine::GameObject> IdleWeaponView::MakeMovingHand(IdleWeapon& from, IdleWeapon& to)
{
    if (!HeChengObj) {
        return {};
    }
    engine::Ref<engine::GameObject> made = engine::Instantiate(HeChengObj, transform());
    if (!made) {
        return {};
    }
    made->transform().SetParent(from.transform(), false);
    made->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The slots' row draws it after both slots: inside the first slot the second slot would cover it.
    if (const engine::Ref<engine::Transform> row = from.transform().Parent()) {
        made->transform().SetParent(*row, true);
    }
    made->transform().SetAsLastSibling();
    if (engine::Ref<engine::Transform> moving = made->transform().Find("handObj")) {
        const glm::vec3 start = moving->Position();
        engine::DOMove(*moving, {to.transform().Position().x, start.y, start.z}, 1.0f)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    return made;
}

void IdleWeaponView::DestroyHand()
{
    if (m_HandObj) {
        engine::Object::Destroy(*m_HandObj);
        m_HandObj = {};
    }
}

void IdleWeaponView::Guide_HeCheng(std::int32_t time)
{
    if (m_IdleWeapons.size() < 3 || !GuideHeCheng) {
        return;
    }
    engine::Transform& row = *m_IdleWeapons.front()->transform().Parent();
    m_RowIndex = row.GetSiblingIndex();
    if (BottomContainer) {
        BottomContainer->SetSiblingIndex(m_RowIndex);
    }
    GuideHeCheng->transform().SetParent(row, true);
    GuideHeCheng->transform().SetAsLastSibling();
    IdleWeapon& slot0 = Slot(0);
    IdleWeapon& slot1 = Slot(1);
    IdleWeapon& slot2 = Slot(2);
    DestroyHand();
    if (time == 0) {
        slot0.transform().SetAsLastSibling();
        slot1.transform().SetAsLastSibling();
        m_HandObj = MakeMovingHand(slot0, slot1);
        GuideSetActive(true, 2);
    } else {
        IdleWeapon& first = slot1.Weapon_Id() == 1 ? slot1 : slot0;
        first.transform().SetAsLastSibling();
        slot2.transform().SetAsLastSibling();
        m_HandObj = MakeMovingHand(slot0, slot2);
    }
    const engine::Ref<IdleWeaponView> self(*this);
    HeChengAction_Qian = [self] {
        if (self) {
            self->DestroyHand();
        }
    };
    HeChengAction = [self] {
        if (self) {
            self->AfterMerge();
        }
    };
}

void IdleWeaponView::AfterMerge()
{
    heChengtime += 1;
    PlayerModel& player = PlayerModel::Instance();
    if (buytime > 1) {
        if (heChengtime < 2) {
            IdleWeapon* last = nullptr;
            for (std::int32_t i = 0; i < 3; ++i) {
                IdleWeapon& slot = Slot(i);
                const bool lit = slot.IsParkWeapon() && slot.Weapon_Id() == 2;
                if (lit) {
                    slot.transform().SetAsLastSibling();
                    last = &slot;
                } else {
                    slot.transform().SetAsFirstSibling();
                }
                if (engine::Ref<engine::Image> icon = slot.WeaponIcon()) {
                    icon->SetColor(lit ? engine::Color::White() : kDimmed);
                }
            }
            DestroyHand();
            if (last != nullptr) {
                m_HandObj = MakeMovingHand(Slot(0), *last);
            }
            GameManager::Instance().Report();
            return;
        }
        player.SetGuideHecheng_Second(true);
    } else if (buytime != 0) {
        GameManager::Instance().Report();
        return;
    } else {
        player.SetGuideHecheng(true);
        GuideSetActive(true, 2);
    }
    GuidePlayStep();
}

void IdleWeaponView::GuidePlayStep()
{
    if (!GuideHeCheng) {
        return;
    }
    const std::int32_t bottomIndex = BottomContainer ? BottomContainer->GetSiblingIndex() : 0;
    GuideHeCheng->transform().SetParent(transform(), true);
    GuideHeCheng->transform().SetSiblingIndex(bottomIndex + 2);
    const engine::Ref<IdleWeaponView> self(*this);
    m_PointingCopy = MakePointingCopy(
        btnGame, {}, {},
        [self] {
            if (self) {
                self->OnClickGame();
            }
        },
        [] {});
    if (m_PointingCopy && handObj_btn_gameObj) {
        btnhandObj_temp = engine::Instantiate(handObj_btn_gameObj, m_PointingCopy->transform());
        if (btnhandObj_temp) {
            btnhandObj_temp->transform().SetLocalPosition({109.0f, -33.0f, 0.0f});
            // Shown when the board is uncovered (after the new-gun window), at once when nothing covers it.
            btnhandObj_temp->SetActive(UIMgr::Instance().TopWindow().TryGet() == this);
        }
    }
    HeChengAction = nullptr;
    if (BottomContainer) {
        BottomContainer->SetSiblingIndex(m_RowIndex + 1);
    }
    GameManager::Instance().Report();
}

void IdleWeaponView::GuideFreeBox()
{
    PlayerModel& player = PlayerModel::Instance();
    if (player.GuideGetFreeBox() || player.FreeBoxLocked()) {
        return;
    }
    SetShown(Child(btnSupply, "NoGiftBox"), true);
    SetShown(Child(btnSupply, "HasGiftBox"), false);
    SetShown(Child(btnSupply, "Locked"), false);
    if (txtGiftBoxNum) {
        txtGiftBoxNum->SetText("FREE");
        if (engine::Ref<engine::Transform> badge = txtGiftBoxNum->transform().Parent()) {
            badge->gameObject().SetActive(true);
        }
    }
    UserModel& user = UserModel::Instance();
    if (user.FirstShowBox()) {
        user.SetFirstShowBox(false);
        SendLogin(LoginType::FirstShowBox);
    }
    GuideSetActive(true, 0);
    if (!GuideHeCheng) {
        return;
    }
    const std::int32_t bottomIndex = BottomContainer ? BottomContainer->GetSiblingIndex() : 0;
    GuideHeCheng->transform().SetParent(transform(), true);
    GuideHeCheng->transform().SetSiblingIndex(bottomIndex + 1);
    const engine::Ref<IdleWeaponView> self(*this);
    m_PointingCopy = MakePointingCopy(
        btnSupply, hand, {1.6f, 72.3f, 0.0f},
        [self] {
            if (self) {
                self->OnClickSupply();
            }
        },
        [self] {
            UserModel& model = UserModel::Instance();
            if (model.FirstClickBox()) {
                model.SetFirstClickBox(false);
                SendLogin(LoginType::FirstClickBox);
            }
            if (self) {
                self->GuideSetActive(false);
                if (self->m_PointingCopy) {
                    engine::Object::Destroy(*self->m_PointingCopy);
                    self->m_PointingCopy = {};
                }
            }
        });
}

} // namespace game
