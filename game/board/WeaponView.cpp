#include "game/board/WeaponView.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DragComponent.h"
#include "game/board/DragItemComponent.h"
#include "game/board/WeaponPicture.h"
#include "game/core/Dispatcher.h"
#include "game/model/WeaponModel.h"
#include "game/ui/ScrollView.h"

#include <any>
#include <string>

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown)
{
    if (button && button->gameObject().ActiveSelf() != shown) {
        button->gameObject().SetActive(shown);
    }
}

} // namespace

void WeaponView::Reflect(engine::TypeBuilder<WeaponView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("m_ScrollView", &WeaponView::m_ScrollView)
        .Field("m_DragComponent", &WeaponView::m_DragComponent)
        .Field("btnBack", &WeaponView::btnBack)
        .Field("btnSelectWeapon", &WeaponView::btnSelectWeapon)
        .Field("btnLast", &WeaponView::btnLast)
        .Field("btnNext", &WeaponView::btnNext)
        .Field("imgUsing", &WeaponView::imgUsing)
        .Field("imgLocked", &WeaponView::imgLocked)
        .Field("imgWeaponType", &WeaponView::imgWeaponType)
        .Field("img_m_Damage", &WeaponView::img_m_Damage)
        .Field("img_m_Magazine", &WeaponView::img_m_Magazine)
        .Field("img_m_FireRate", &WeaponView::img_m_FireRate)
        .Field("img_m_Recoil", &WeaponView::img_m_Recoil)
        .Field("txt_m_Damage", &WeaponView::txt_m_Damage)
        .Field("txt_m_Magazine", &WeaponView::txt_m_Magazine)
        .Field("txt_m_FireRate", &WeaponView::txt_m_FireRate)
        .Field("txt_m_Recoil", &WeaponView::txt_m_Recoil)
        .Field("txtWeaponName", &WeaponView::txtWeaponName)
        .Field("txtWeaponID", &WeaponView::txtWeaponID)
        .Field("weaponTypes", &WeaponView::weaponTypes);
}

void WeaponView::Show(const UIArg& arg)
{
    if (arg.IsEmpty()) {
        weaponSprites.clear();
        return;
    }
    weaponSprites = std::any_cast<std::vector<std::shared_ptr<const engine::Sprite>>>(arg.Value());
}

void WeaponView::OnStart()
{
    WeaponModel& weapons = WeaponModel::Instance();
    const int32_t count = weapons.WeaponCount();
    ScrollView* list = m_ScrollView.TryGet();
    if (list) {
        list->SetNumItems(count);
    }
    RegisterPhoneClickBack();
    if (list) {
        list->onItemRender().AddListener(
            [this](int32_t index, engine::RectTransform& item) { OnItemRender(index, item); });
    }
    if (DragComponent* drag = m_DragComponent.TryGet()) {
        drag->Init(weapons.CurrentWeaponID() - 1, count);
    }
    ShowInfo(weapons.CurrentWeaponID() - 1);
    RegisterButtons();
    transform().SetAsLastSibling();
}

void WeaponView::RegisterButtons()
{
    if (btnLast) {
        btnLast->OnClick().Add([this] {
            PlayBtnClickSound("ui_button");
            if (DragComponent* drag = m_DragComponent.TryGet()) {
                drag->Last();
            }
        });
    }
    if (btnNext) {
        btnNext->OnClick().Add([this] {
            PlayBtnClickSound("ui_button");
            if (DragComponent* drag = m_DragComponent.TryGet()) {
                drag->Next();
            }
        });
    }
    if (btnSelectWeapon) {
        RegBtnClick(*btnSelectWeapon, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            if (m_DragComponent && m_DragComponent->SeletdOK()) {
                ClickScaleAni(button, [this] { SelectWeapon(); });
            }
        });
    }
    if (btnBack) {
        RegBtnClick(*btnBack, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { Close(); });
        });
    }
}

std::shared_ptr<const engine::Sprite> WeaponView::Picture(int32_t index) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < weaponSprites.size() &&
        weaponSprites[static_cast<std::size_t>(index)]) {
        return weaponSprites[static_cast<std::size_t>(index)];
    }
    const Weapon& weapon = WeaponModel::Instance().GetWeaponById(index + 1);
    return WeaponPicture(weapon.ID(), weapon.WeaponType());
}

void WeaponView::OnItemRender(int32_t index, engine::RectTransform& item)
{
    engine::Ref<DragItemComponent> gun = item.gameObject().GetComponent<DragItemComponent>();
    if (!gun) {
        throw std::runtime_error("WeaponView: the list's item '" + item.gameObject().Name() +
                                 "' has no DragItemComponent; add one to the list's item template");
    }
    if (engine::Image* picture = gun->Img()) {
        const Weapon& weapon = WeaponModel::Instance().GetWeaponById(index + 1);
        const bool locked = weapon.Locked();
        picture->SetSprite(locked ? HiddenWeaponPicture(weapon.ID(), weapon.WeaponType()) : Picture(index));
        // A locked gun is shown as a black silhouette.
        picture->SetColor(locked ? engine::Color::Black() : engine::Color::White());
    }
    gun->Init(index, m_ScrollView ? m_ScrollView->transform() : transform(),
              [this](int32_t i) { ShowInfo(i); });
}

void WeaponView::ShowInfo(int32_t i)
{
    WeaponModel& weapons = WeaponModel::Instance();
    if (i < 0 || i >= weapons.WeaponCount()) {
        return;
    }
    const Weapon& weapon = weapons.GetWeaponById(i + 1);
    weaponID = weapon.ID();
    if (txtWeaponID) {
        txtWeaponID->SetText(std::to_string(weaponID));
    }
    const bool locked = weapon.Locked();
    if (txtWeaponName) {
        txtWeaponName->SetText(locked ? std::string(kLockedName) : weapon.WeaponName());
    }
    Stats().Show(weapon, locked, weaponTypes);
    const bool current = weaponID == weapons.CurrentWeaponID();
    SetShown(btnSelectWeapon, !locked && !current);
    SetShown(imgUsing, !locked && current);
    SetShown(imgLocked, locked);
}

void WeaponView::SelectWeapon()
{
    WeaponModel& weapons = WeaponModel::Instance();
    if (weaponID < 1 || weaponID > weapons.WeaponCount() || weapons.GetWeaponById(weaponID).Locked()) {
        return;
    }
    weapons.SetCurrentWeaponByID(weaponID);
    ShowInfo(weaponID - 1);
    Dispatcher::Instance().Notify("UpdateCurretnWeapon");
}

} // namespace game
