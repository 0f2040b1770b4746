#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>

namespace engine {
class Image;
class Sprite;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// One prize slot of the slot-machine ring (DuBoJi: slot machine): its prize and its upper bound in the
// weighted draw (GaiLu: probability), the running total of the chances up to and including it.
class DuBoJiItem final : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<DuBoJiItem>& b);

    // Shows the lit or the unlit picture.
    void SetPicture(const std::shared_ptr<const engine::Sprite>& sprite);

    std::int32_t Id = 0;
    std::int32_t ZhaunPanRewardType = 0;
    std::int32_t ZhuanPanRewardNum = 0;
    std::int32_t GaiLuRange = 0;
    engine::Ref<engine::Image> img;
};

} // namespace game
