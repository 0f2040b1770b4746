#include "game/pages/SettingsPage.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/model/SetModel.h"
#include "game/model/SoundManager.h"
#include "game/pages/PageButtons.h"

#include <algorithm>
#include <limits>
#include <string>

namespace game {

void SettingsPage::Reflect(engine::TypeBuilder<SettingsPage>& b)
{
    b.Inherit<UIBase>()
        .Field("btnClose", &SettingsPage::btnClose)
        .Field("btnSound", &SettingsPage::btnSound)
        .Field("btnMusic", &SettingsPage::btnMusic)
        .Field("btnShake", &SettingsPage::btnShake)
        .Field("btnRecover", &SettingsPage::btnRecover)
        .Field("btnAdd", &SettingsPage::btnAdd)
        .Field("btnSub", &SettingsPage::btnSub)
        .Field("txtSensitivity", &SettingsPage::txtSensitivity)
        .Field("on", &SettingsPage::on)
        .Field("off", &SettingsPage::off);
}

void SettingsPage::OnAwake()
{
    // The switches act at once and play the click sound themselves, after the change.
    RegPlainClick(RequireField(*this, btnSound, "btnSound"), [this] { OnSound(); });
    RegPlainClick(RequireField(*this, btnMusic, "btnMusic"), [this] { OnMusic(); });
    RegPlainClick(RequireField(*this, btnShake, "btnShake"), [this] { OnShake(); });
    RegAnimatedClick(*this, RequireField(*this, btnRecover, "btnRecover"), [this] {
        SetModel::Instance().RecoverSensitivity();
        UpdateView();
    });
    RegAnimatedClick(*this, RequireField(*this, btnAdd, "btnAdd"), [this] { StepSensitivity(1); });
    RegAnimatedClick(*this, RequireField(*this, btnSub, "btnSub"), [this] { StepSensitivity(-1); });
    RegAnimatedClick(*this, RequireField(*this, btnClose, "btnClose"), [this] { ClosePage(); });
    RegisterPageButtons();
}

void SettingsPage::OnStart()
{
    RegisterPhoneClickBack();
    UpdateView();
}

void SettingsPage::OnPhoneClickBack()
{
    UIBase::OnPhoneClickBack();
    ClosePage();
}

void SettingsPage::UpdateView()
{
    const SetModel& settings = SetModel::Instance();
    RequireField(*this, txtSensitivity, "txtSensitivity").SetText(std::to_string(settings.Sensitivity()));
    ShowSwitch(btnSound, settings.SoundMute());
    ShowSwitch(btnMusic, settings.MusicMute());
    ShowSwitch(btnShake, settings.Shake());
}

void SettingsPage::OnSound()
{
    SoundManager& sound = SoundManager::Instance();
    sound.SetSound(!sound.Sound());
    UpdateView();
    PlayBtnClickSound("ui_button");
}

void SettingsPage::OnMusic()
{
    SoundManager& sound = SoundManager::Instance();
    sound.SetMusic(!sound.Music());
    UpdateView();
    PlayBtnClickSound("ui_button");
}

void SettingsPage::OnShake()
{
    SetModel& settings = SetModel::Instance();
    settings.SetShake(!settings.Shake());
    UpdateView();
    PlayBtnClickSound("ui_button");
}

void SettingsPage::StepSensitivity(std::int32_t step)
{
    SetModel& settings = SetModel::Instance();
    // The stored value may already sit at an end of the range; a step past it stays there.
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int64_t stepped = std::int64_t{settings.Sensitivity()} + step;
    settings.SetSensitivity(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(stepped, Limits::min(), Limits::max())));
    UpdateView();
    OnSensitivityChanged(settings.Sensitivity());
}

void SettingsPage::ShowSwitch(const engine::Ref<engine::Button>& button, bool isOn) const
{
    if (engine::Ref<engine::Image> image = button->GetComponent<engine::Image>()) {
        image->SetSprite(isOn ? on : off);
    }
}

} // namespace game
