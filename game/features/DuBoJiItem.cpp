#include "game/features/DuBoJiItem.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace game {

void DuBoJiItem::Reflect(engine::TypeBuilder<DuBoJiItem>& b)
{
    b.Field("img", &DuBoJiItem::img);
}

void DuBoJiItem::SetPicture(const std::shared_ptr<const engine::Sprite>& sprite)
{
    if (engine::Image* image = img.TryGet()) {
        image->SetSprite(sprite);
    }
}

} // namespace game
