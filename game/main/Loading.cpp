#include "game/main/Loading.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

void Loading::Reflect(engine::TypeBuilder<Loading>& builder)
{
    builder.Inherit<UIBase>()
        .Field("rotateObj", &Loading::rotateObj)
        .Field("loadingSlider", &Loading::loadingSlider)
        .Field("loadingText", &Loading::loadingText)
        .Field("imgBg", &Loading::imgBg)
        .Field("allSprites", &Loading::allSprites)
        .Field("txtTip", &Loading::txtTip)
        .Field("allTips", &Loading::allTips);
}

void Loading::Show(const UIArg& arg)
{
    gameObject().SetActive(true);
    ShowProgress(0.0f);
    nowProcess = 0.0f;
    m_SceneName = arg.Text();
    asyncOperation = engine::SceneManager::LoadSceneAsync(m_SceneName);
    asyncOperation->SetAllowSceneActivation(false);
}

void Loading::OnStart()
{
    PlaceBar();
    RegisterPhoneClickBack();
    ShowNextBackground();
}

void Loading::PlaceBar()
{
    if (!loadingSlider || !rotateObj) {
        return;
    }
    const engine::Ref<engine::Transform> parent = loadingSlider->transform().Parent();
    const auto* bar = dynamic_cast<const engine::RectTransform*>(parent.TryGet());
    const float width = bar ? bar->rect().Width : 0.0f;
    const float y = rotateObj->AnchoredPosition().y;
    startPos = {-width / 2.0f, y, 0.0f};
    endPos = {width / 2.0f, y, 0.0f};
    m_BarPlaced = true;
}

void Loading::ShowNextBackground()
{
    if (allSprites.empty()) {
        return;
    }
    const std::size_t shown = static_cast<std::size_t>(index) % allSprites.size();
    if (imgBg) {
        imgBg->SetSprite(allSprites[shown]);
    }
    if (txtTip && shown < allTips.size()) {
        txtTip->SetText(allTips[shown]);
    }
    index = static_cast<std::int32_t>((shown + 1) % allSprites.size());
}

void Loading::Update()
{
    if (!asyncOperation || asyncOperation->AllowSceneActivation()) {
        return;
    }
    if (asyncOperation->Failed()) {
        // The engine has logged why; the player goes back to the window underneath instead of a bar that
        // never fills.
        engine::Log::Error("Loading: the scene '" + m_SceneName + "' could not be loaded; the window closes");
        asyncOperation.reset();
        Close();
        return;
    }
    const float progress = asyncOperation->Progress();
    const float target = progress < 0.9f ? std::trunc(progress * 100.0f) : 100.0f;
    if (nowProcess < target) {
        nowProcess += kStep;
    }
    ShowProgress(nowProcess / 100.0f);
    if (nowProcess >= 100.0f) {
        if (rotateObj) {
            rotateObj->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        asyncOperation->SetAllowSceneActivation(true);
    }
}

void Loading::ShowProgress(float fill)
{
    if (loadingSlider) {
        loadingSlider->SetFillAmount(fill);
    }
    const float shown = loadingSlider ? loadingSlider->FillAmount() : fill;
    if (loadingText) {
        loadingText->SetText(std::to_string(static_cast<int>(shown * 100.0f)) + "%");
    }
    // Until the window has started the bar's ends are not known; the marker keeps its place.
    if (rotateObj && m_BarPlaced) {
        const float along = std::clamp(shown, 0.0f, 1.0f);
        const glm::vec3 at = startPos + (endPos - startPos) * along;
        rotateObj->SetAnchoredPosition(glm::vec2(at.x, at.y));
    }
}

void Loading::BeforOnDestroy()
{
    rotateObj = {};
    loadingSlider = {};
    loadingText = {};
    asyncOperation.reset();
}

} // namespace game
