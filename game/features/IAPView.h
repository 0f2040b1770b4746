#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class Product;

// The diamond shop ("IAPView", shown with the opener's scene id): three free diamonds for a video (five a
// day, five minutes apart), the diamond packs of the player's price tier (listed on the desktop build only),
// and the one-time starter gift that also removes the ads.
class IAPView final : public UIBase
{
public:
    static constexpr std::int32_t kFreeVideosPerDay = 5;
    static constexpr std::int32_t kFreeVideoGapSeconds = 300;
    static constexpr std::int32_t kFreeDiamonds = 3;

    static void Reflect(engine::TypeBuilder<IAPView>& b);

    // `arg` is the opener's scene id (an int) for the purchase reports.
    void Show(const UIArg& arg = {}) override;
    // Starts buying `product` at the tier's name and price (the pressed button has played its click).
    void Buy(Product& product, const std::string& productName, float amount);
    // The store's answer for `product` (also when the window has gone meanwhile: a paid order is granted).
    static void Paid(Product& product, std::int32_t sceneId, engine::Ref<IAPView> window);
    // The free-diamond video's answer.
    void OnVideo(std::int32_t callbackType, bool rewarded);

    std::int32_t SceneId() const { return sceneId; }
    const std::vector<engine::Ref<engine::GameObject>>& Packs() const { return m_Packs; }

    void ViewOut() override;
    void ViewGoBack() override;
    void OnPhoneClickBack() override { Close(); }

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;

private:
    void ListPacks();
    void RefreshGift();
    void OnClickFreeDiamonds();
    void StartCountdown();
    engine::Coroutine CountdownRoutine();
    // The free-diamond button takes taps and shows its yellow face, or neither.
    void SetFreeReady(bool ready);

    engine::Ref<engine::GameObject> Gift;
    engine::Ref<engine::GameObject> GGameObject;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnADClick;
    engine::Ref<engine::Text> txtNum;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> btnShop;
    engine::Ref<engine::GameObject> imgShoped;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::Text> txtStamina;
    std::vector<engine::Ref<engine::GameObject>> m_Icons;
    std::int32_t sceneId = 0;
    Product* m_Product = nullptr;
    Product* m_Shop = nullptr;
    std::vector<engine::Ref<engine::GameObject>> m_Packs;
    engine::CoroutineHandle m_Countdown;
};

} // namespace game
