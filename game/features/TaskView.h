#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class TaskItem;

// The daily task window ("TaskView"): one row per task of the day, in order, each collected once.
class TaskView final : public UIBase
{
public:
    static void Reflect(engine::TypeBuilder<TaskView>& b);

    const std::vector<engine::Ref<TaskItem>>& Items() const { return m_Items; }
    // Every row shows its task as it is now.
    void Refresh();
    void OnPhoneClickBack() override { Close(); }

protected:
    void OnStart() override;

private:
    engine::Ref<engine::GameObject> itemObj;
    engine::Ref<engine::Transform> itemConitner;
    engine::Ref<engine::Button> btnBack;
    std::vector<engine::Ref<TaskItem>> m_Items;
};

} // namespace game
