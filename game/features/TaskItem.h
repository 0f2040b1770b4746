#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class Task;
class TaskView;

// One row of the task window: the task's text, its progress bar and count, its reward, and the collect
// button (grey until the task is complete; replaced by the collected mark once taken).
class TaskItem final : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<TaskItem>& b);

    // Shows task `index` of the day's tasks; `window` opens the reward popup.
    void Init(TaskView& window, std::size_t index);
    // The collect button's action.
    void Collect();
    // Shows the task's state as it is now.
    void Refresh();

    engine::Ref<engine::Button> btnGet;
    engine::Ref<engine::GameObject> goGeted;
    engine::Ref<engine::Image> imgBar;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Text> txtRewardNum;
    engine::Ref<engine::GameObject> imgGold;
    engine::Ref<engine::GameObject> imgDiamond;
    engine::Ref<engine::GameObject> imgStamina;
    std::shared_ptr<const engine::Sprite> btn_3;

protected:
    void Update() override;

private:
    Task& CurrentTask() const;

    engine::Ref<TaskView> m_Window;
    std::size_t m_Index = 0;
    // The collect button's own picture, back once a task that showed `btn_3` is complete.
    std::shared_ptr<const engine::Sprite> m_ReadyPicture;
    // The bar grows to the task's progress when the window opens.
    float m_FillTarget = 0.0f;
    float m_FillShown = 0.0f;
};

} // namespace game
