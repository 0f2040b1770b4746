#include "engine/art/SpriteAtlas.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

namespace {

std::shared_ptr<const Sprite> Named(const FieldValue& value)
{
    const std::string& name = value.As<std::string>();
    if (name.empty()) {
        return nullptr;
    }
    try {
        return SpriteAtlas::Get(name);
    } catch (const SpriteNotFoundError& error) {
        throw FieldError(error.what());
    }
}

} // namespace

FieldValue FieldTraits<Sprite>::Write(const Sprite& sprite)
{
    return FieldValue(sprite.Name());
}

void FieldTraits<Sprite>::Read(const FieldValue& value, const LinkResolver&, Sprite& out)
{
    const std::shared_ptr<const Sprite> sprite = Named(value);
    out = sprite ? *sprite : Sprite();
}

FieldValue FieldTraits<std::shared_ptr<const Sprite>>::Write(const std::shared_ptr<const Sprite>& sprite)
{
    return FieldValue(sprite ? sprite->Name() : std::string());
}

void FieldTraits<std::shared_ptr<const Sprite>>::Read(const FieldValue& value, const LinkResolver&,
                                                      std::shared_ptr<const Sprite>& out)
{
    out = Named(value);
}

} // namespace engine
