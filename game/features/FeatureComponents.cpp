#include "game/features/FeatureComponents.h"

#include "engine/platform/StateReport.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/features/DuBoJiItem.h"
#include "game/features/DuBoJiRotate.h"
#include "game/features/IAPItem.h"
#include "game/features/IAPView.h"
#include "game/features/SafeBoxView.h"
#include "game/features/StaminaView.h"
#include "game/features/TaskItem.h"
#include "game/features/TaskView.h"
#include "game/features/Verification.h"
#include "game/features/ZhuanPanView.h"
#include "game/model/PlayerModel.h"
#include "game/model/TaskModel.h"

#include <string>

namespace game {

void RegisterFeatureComponents()
{
    engine::ComponentRegistry::Register<StaminaView>("StaminaView");
    engine::ComponentRegistry::Register<SafeBoxView>("SafeBoxView");
    engine::ComponentRegistry::Register<ZhuanPanView>("ZhuanPanView");
    engine::ComponentRegistry::Register<DuBoJiRotate>("DuBoJiRotate");
    engine::ComponentRegistry::Register<DuBoJiItem>("DuBoJiItem");
    engine::ComponentRegistry::Register<TaskView>("TaskView");
    engine::ComponentRegistry::Register<TaskItem>("TaskItem");
    engine::ComponentRegistry::Register<IAPView>("IAPView");
    engine::ComponentRegistry::Register<IAPItem>("IAPItem");
}

void RegisterFeatureStateFields()
{
    using engine::StateReport;
    StateReport::SetField("zhuanPanAdNum",
                          [] { return std::to_string(PlayerModel::Instance().ZhuanPanAdNum()); });
    StateReport::SetField("staminaAdTime",
                          [] { return std::to_string(PlayerModel::Instance().StaminaAdTime()); });
    StateReport::SetField("freeVideoNum",
                          [] { return std::to_string(PlayerModel::Instance().FreeVideoNum()); });
    StateReport::SetField("safebox", [] {
        const Safebox& box = PlayerModel::Instance().Safebox();
        return std::string("{\"locked\": ") + (box.Locked() ? "true" : "false") +
               ", \"diamond\": " + std::to_string(box.Diamond()) +
               ", \"stage\": " + std::to_string(box.SafeBoxTYPE()) + "}";
    });
    StateReport::SetField("taskDay", [] { return std::to_string(TaskModel::Instance().Day()); });
    StateReport::SetField("tasks", [] {
        std::string list = "[";
        for (const Task& task : TaskModel::Instance().ListTask()) {
            if (list.size() > 1) {
                list += ", ";
            }
            list += "{\"id\": " + std::to_string(task.ID()) +
                    ", \"progress\": " + std::to_string(task.CurCompeletedNum()) +
                    ", \"target\": " + std::to_string(task.CompeletedNum()) +
                    ", \"collected\": " + (task.CurTaskGetGift() ? "true" : "false") + "}";
        }
        return list + "]";
    });
    StateReport::SetField("verification",
                          [] { return std::to_string(Verification::Instance().vPayArgs().size()); });
}

} // namespace game
