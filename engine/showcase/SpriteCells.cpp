#include "engine/showcase/SpriteCells.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace engine {

namespace {

void ReplaceAll(std::string& text, std::string_view key, const std::string& value)
{
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

} // namespace

void SpriteCells::Reflect(TypeBuilder<SpriteCells>& b)
{
    b.Field("m_Cell", &SpriteCells::m_Cell)
        .Field("m_Sprites", &SpriteCells::m_Sprites)
        .Field("m_Count", &SpriteCells::m_Count)
        .Field("m_Label", &SpriteCells::m_Label);
}

std::string SpriteCells::LabelFor(int index, const std::string& spriteName) const
{
    std::string label = m_Label;
    ReplaceAll(label, "{name}", spriteName);
    ReplaceAll(label, "{index}", std::to_string(index + 1));
    return label;
}

int SpriteCells::CellCount() const
{
    return m_Count > 0 ? m_Count : static_cast<int>(m_Sprites.size());
}

void SpriteCells::Awake()
{
    if (!m_Cell) {
        Log::Error("SpriteCells on '" + gameObject().Name() + "' has no cell prefab (m_Cell)");
        return;
    }
    for (int i = 0; i < CellCount(); ++i) {
        Ref<GameObject> cell = Instantiate(m_Cell, transform());
        if (!Fill(*cell, i)) {
            Object::Destroy(*cell);
            return;
        }
    }
}

bool SpriteCells::Fill(GameObject& cell, int index) const
{
    const std::shared_ptr<const Sprite> sprite =
        m_Sprites.empty() ? nullptr : m_Sprites[static_cast<std::size_t>(index) % m_Sprites.size()];
    Ref<Transform> icon = cell.transform().Find("Icon");
    Ref<Image> image = icon ? icon->GetComponent<Image>() : Ref<Image>();
    if (!image) {
        Log::Error("SpriteCells on '" + gameObject().Name() + "': the cell prefab " + m_Cell->Source() +
                   " has no child 'Icon' with an Image");
        return false;
    }
    if (sprite) {
        image->SetSprite(sprite);
    }
    cell.SetName(cell.Name() + " " + std::to_string(index + 1));
    if (Ref<Transform> label = cell.transform().Find("Label")) {
        if (Ref<Text> text = label->GetComponent<Text>()) {
            text->SetText(LabelFor(index, sprite ? sprite->Name() : std::string()));
        }
    }
    return true;
}

} // namespace engine
