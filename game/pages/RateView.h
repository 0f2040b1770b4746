#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Sprite;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The star-rating page (window "RateView"): the player picks one to five stars and submits; four or five
// open the store page, fewer are thanked with a toast. Closing it the first time remembers when, so the
// prompt can be offered again a day later.
class RateView final : public UIBase
{
public:
    static void Reflect(engine::TypeBuilder<RateView>& b);

    // The chosen rating, 0 until a star is pressed.
    std::int32_t Star() const { return star; }

protected:
    void OnAwake() override;

private:
    void OnStar(std::int32_t index);
    void OnSubmit();
    void OnClose();
    void ShowSubmit(bool enabled);

    std::shared_ptr<const engine::Sprite> lightButton;
    std::shared_ptr<const engine::Sprite> blackButton;
    std::shared_ptr<const engine::Sprite> lightStar;
    std::shared_ptr<const engine::Sprite> blackStar;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnSubmit;
    std::vector<engine::Ref<engine::Button>> btnStars;
    std::int32_t star = 0;
};

} // namespace game
