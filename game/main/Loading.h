#pragma once

#include "engine/core/AsyncOperation.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace game {

// The loading window: it loads a scene in the background with activation held back and shows the load on a
// bar (fill, a marker running along it and the percent), moving at most 2 points a frame and reaching 100%
// only once the load is ready; then it lets the scene switch. Each opening shows the next background
// picture (with its tip), wrapping after the last.
class Loading final : public UIBase
{
public:
    static constexpr const char* kWindowName = "Loading";
    // Points the bar moves in one frame, at most.
    static constexpr float kStep = 2.0f;

    Loading() = default;

    static void Reflect(engine::TypeBuilder<Loading>& builder);

    // `arg` is the scene name: the window shows itself, empties the bar and starts loading that scene. When
    // the scene cannot be built the error is logged and the window closes.
    void Show(const UIArg& arg = {}) override;

    // The percent shown (0 to 100, may pass 100 on the last step).
    float NowProcess() const { return nowProcess; }
    // The next background picture's index, shared by every loading window of the process.
    static std::int32_t Index() { return index; }
    static void SetIndex(std::int32_t next) { index = next; }

protected:
    void OnStart() override;
    void BeforOnDestroy() override;
    void Update() override;
    void OnPhoneClickBack() override {}

private:
    void PlaceBar();
    void ShowNextBackground();
    void ShowProgress(float fill);

    engine::Ref<engine::RectTransform> rotateObj;
    engine::Ref<engine::Image> loadingSlider;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Image> imgBg;
    std::vector<std::shared_ptr<const engine::Sprite>> allSprites;
    // A line under each background picture, by the same index; optional.
    engine::Ref<engine::Text> txtTip;
    std::vector<std::string> allTips;

    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    std::string m_SceneName;
    float nowProcess = 0.0f;
    glm::vec3 startPos{0.0f};
    glm::vec3 endPos{0.0f};
    // startPos and endPos are measured (the window has started).
    bool m_BarPlaced = false;

    static inline std::int32_t index = 0;
};

} // namespace game
