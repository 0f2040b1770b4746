#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class UiMesh;
enum class FillMethod;

// The part `amount` (0..1) of a textured rect that a filled image shows, as triangles: cut straight from
// an edge (horizontal, vertical) or swept around a corner, an edge's middle or the centre (radial 90, 180,
// 360) from the side `origin` names, clockwise or not. Texture coordinates follow the positions, so the
// picture stays in place and is only uncovered. Nothing below 0.001; the whole rect from 0.999 on.
void AddFilledRect(UiMesh& mesh, const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, FillMethod method,
                   int origin, float amount, bool clockwise);

} // namespace engine
