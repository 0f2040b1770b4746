#include "game/features/TaskItem.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/features/FeatureUi.h"
#include "game/features/TaskView.h"
#include "game/model/ExtendTool.h"
#include "game/model/SoundManager.h"
#include "game/model/TaskModel.h"
#include "game/model/WeaponModel.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kFillSeconds = 0.5f;
constexpr std::int32_t kCoinsFromTask = 4;

} // namespace

void TaskItem::Reflect(engine::TypeBuilder<TaskItem>& b)
{
    b.Field("btnGet", &TaskItem::btnGet)
        .Field("goGeted", &TaskItem::goGeted)
        .Field("imgBar", &TaskItem::imgBar)
        .Field("txtProgress", &TaskItem::txtProgress)
        .Field("txtDes", &TaskItem::txtDes)
        .Field("txtRewardNum", &TaskItem::txtRewardNum)
        .Field("imgGold", &TaskItem::imgGold)
        .Field("imgDiamond", &TaskItem::imgDiamond)
        .Field("imgStamina", &TaskItem::imgStamina)
        .Field("btn_3", &TaskItem::btn_3);
}

Task& TaskItem::CurrentTask() const
{
    return TaskModel::Instance().ListTask().at(m_Index);
}

void TaskItem::Init(TaskView& window, std::size_t index)
{
    m_Window = engine::Ref<TaskView>(window);
    m_Index = index;
    if (btnGet) {
        if (engine::Ref<engine::Image> picture = btnGet->gameObject().GetComponent<engine::Image>()) {
            m_ReadyPicture = picture->sprite();
        }
        btnGet->OnClick().Add([self = engine::Ref<TaskItem>(*this)] {
            if (TaskItem* item = self.TryGet()) {
                item->Collect();
            }
        });
    }
    Refresh();
    m_FillShown = 0.0f;
    if (imgBar) {
        imgBar->SetFillAmount(0.0f);
    }
}

void TaskItem::Refresh()
{
    const Task& task = CurrentTask();
    const bool collected = task.CurTaskGetGift();
    feature_ui::SetShown(btnGet, !collected);
    feature_ui::SetShown(goGeted, collected);
    if (!collected && btnGet) {
        const bool complete = task.IsComplete();
        btnGet->SetInteractable(complete);
        if (engine::Ref<engine::Image> picture = btnGet->gameObject().GetComponent<engine::Image>()) {
            picture->SetSprite(complete ? m_ReadyPicture : btn_3);
        }
    }
    const std::int32_t target = task.CompeletedNum();
    m_FillTarget =
        target > 0
            ? std::clamp(static_cast<float>(task.CurCompeletedNum()) / static_cast<float>(target), 0.0f, 1.0f)
            : 1.0f;
    feature_ui::SetText(txtProgress, std::to_string(task.CurCompeletedNum()) + "/" + std::to_string(target));
    feature_ui::SetText(txtDes, task.TaskDes());
    const std::int32_t reward = task.RewardType();
    feature_ui::SetShown(imgGold, reward == Task::kRewardGold);
    feature_ui::SetShown(imgDiamond, reward == Task::kRewardDiamond);
    feature_ui::SetShown(imgStamina, reward == Task::kRewardStamina);
    feature_ui::SetText(txtRewardNum,
                        reward == Task::kRewardGold
                            ? ExtendTool::GetFormatCoin(task.GoldReward(WeaponModel::Instance().BuyGold()))
                            : ExtendTool::GetFormatCoin(Decimal(task.RewardCount())));
}

void TaskItem::Update()
{
    engine::Image* bar = imgBar.TryGet();
    if (bar == nullptr || m_FillShown >= m_FillTarget) {
        return;
    }
    m_FillShown = std::min(m_FillTarget, m_FillShown + engine::Time::UnscaledDeltaTime() / kFillSeconds);
    bar->SetFillAmount(m_FillShown);
}

void TaskItem::Collect()
{
    if (SoundManager::HasInstance()) {
        SoundManager::Instance().PlayAudio("ui_button");
    }
    Task& task = CurrentTask();
    const std::optional<TaskModel::Reward> reward = TaskModel::Instance().Collect(task);
    if (!reward) {
        return;
    }
    AssetChangeArgs args;
    if (reward->RewardType == Task::kRewardGold) {
        args.m_AssetTypes = AssetTypes::Gold;
        args.showNum = ExtendTool::GetFormatCoin(reward->Gold);
        args.closeAction = [] {
            Dispatcher::Param param(kCoinsFromTask);
            Dispatcher::Instance().Notify("ShowCoinsAni", param);
        };
    } else if (reward->RewardType == Task::kRewardDiamond) {
        args.m_AssetTypes = AssetTypes::Diamond;
        args.m_AssetAddOrReduce = AssetAddOrReduce::Add;
        args.m_ChangeNuml = reward->Count;
    } else {
        args.m_AssetTypes = AssetTypes::Stamina;
        args.m_ChangeNuml = reward->Count;
    }
    if (TaskView* window = m_Window.TryGet()) {
        // A collected reward may advance another task (diamonds count for the diamond task).
        window->Refresh();
        feature_ui::OpenAssetWindow(*window, std::move(args));
    }
}

} // namespace game
