#include "game/features/TaskView.h"

#include "engine/assets/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/features/TaskItem.h"
#include "game/model/TaskModel.h"
#include "game/pages/PageButtons.h"

namespace game {

void TaskView::Reflect(engine::TypeBuilder<TaskView>& b)
{
    b.Inherit<UIBase>()
        .Field("itemObj", &TaskView::itemObj)
        .Field("itemConitner", &TaskView::itemConitner)
        .Field("btnBack", &TaskView::btnBack);
}

void TaskView::OnStart()
{
    RegisterPhoneClickBack();
    RegAnimatedClick(*this, RequireField(*this, btnBack, "btnBack"), [this] { Close(); });
    engine::GameObject& item = RequireField(*this, itemObj, "itemObj");
    engine::Transform& container = RequireField(*this, itemConitner, "itemConitner");
    item.SetActive(false);
    const std::size_t count = TaskModel::Instance().ListTask().size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::Ref<engine::GameObject> copy =
            engine::Instantiate(engine::Ref<engine::GameObject>(item), container);
        copy->SetName("TaskItem" + std::to_string(i));
        copy->SetActive(true);
        engine::Ref<TaskItem> row = copy->GetComponent<TaskItem>();
        if (!row) {
            ThrowMissingField(*this, "itemObj (a TaskItem)");
        }
        row->Init(*this, i);
        m_Items.push_back(row);
    }
}

void TaskView::Refresh()
{
    for (const engine::Ref<TaskItem>& item : m_Items) {
        if (TaskItem* row = item.TryGet()) {
            row->Refresh();
        }
    }
}

} // namespace game
