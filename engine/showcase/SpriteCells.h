#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Prefab;
class Sprite;
template <class T> class TypeBuilder;

// Fills its object, when it wakes, with one copy of the cell prefab `m_Cell` per sprite of `m_Sprites`
// (or `m_Count` copies, the sprites taken in turn): the copy's child "Icon" (an Image) shows the sprite
// and its child "Label" (a Text, optional) reads `m_Label` with "{name}" replaced by the sprite's name and
// "{index}" by the cell's number from 1. A layout group on the object places the cells.
class SpriteCells final : public Component
{
public:
    SpriteCells() = default;

    static void Reflect(TypeBuilder<SpriteCells>& b);

    // The label of cell `index` (from 0) showing a sprite of that name.
    std::string LabelFor(int index, const std::string& spriteName) const;
    // The cells it makes: `m_Count` when set, else one per sprite.
    int CellCount() const;

protected:
    void Awake() override;

private:
    // Shows the sprite and label of cell `index`; false (logged) when the cell has no icon image.
    [[nodiscard]] bool Fill(GameObject& cell, int index) const;

    std::shared_ptr<const Prefab> m_Cell;
    std::vector<std::shared_ptr<const Sprite>> m_Sprites;
    int m_Count = 0;
    std::string m_Label = "{name}";
};

} // namespace engine
