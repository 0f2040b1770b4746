#include "engine/ui/Image.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace engine {

void Image::Reflect(TypeBuilder<Image>& builder)
{
    builder.Inherit<Graphic>()
        .Field("m_Sprite", &Image::m_Sprite)
        .Field("m_Type", &Image::m_Type,
               {{"Simple", ImageType::Simple},
                {"Sliced", ImageType::Sliced},
                {"Tiled", ImageType::Tiled},
                {"Filled", ImageType::Filled}})
        .Field("m_PreserveAspect", &Image::m_PreserveAspect)
        .Field("m_FillCenter", &Image::m_FillCenter)
        .Field("m_FillMethod", &Image::m_FillMethod,
               {{"Horizontal", FillMethod::Horizontal},
                {"Vertical", FillMethod::Vertical},
                {"Radial90", FillMethod::Radial90},
                {"Radial180", FillMethod::Radial180},
                {"Radial360", FillMethod::Radial360}})
        .Property("m_FillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("m_FillClockwise", &Image::m_FillClockwise)
        .Field("m_FillOrigin", &Image::m_FillOrigin)
        .Property("m_PixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier,
                  &Image::SetPixelsPerUnitMultiplier);
}

void Image::SetFillAmount(float amount)
{
    SetDrawn(m_FillAmount, std::clamp(amount, 0.0f, 1.0f));
}

void Image::SetPixelsPerUnitMultiplier(float multiplier)
{
    SetDrawn(m_PixelsPerUnitMultiplier, std::max(multiplier, 0.01f));
}

void Image::SetNativeSize()
{
    RectTransform* rect = rectTransform();
    if (!m_Sprite || !rect) {
        return;
    }
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(m_Sprite->Size());
}

TextureId Image::MainTexture() const
{
    return m_Sprite ? m_Sprite->Texture() : kNoTexture;
}

void Image::OnPopulateMesh(UiMesh& mesh) const
{
    switch (m_Type) {
    case ImageType::Simple:
        PopulateSimple(mesh);
        break;
    case ImageType::Sliced:
    case ImageType::Tiled:
        PopulateSliced(mesh);
        break;
    case ImageType::Filled:
        PopulateFilled(mesh);
        break;
    }
}

Rect Image::DrawingRect(bool preserveAspect) const
{
    const RectTransform& transform = *rectTransform();
    Rect r = transform.rect();
    if (!preserveAspect || !m_Sprite || m_Sprite->Size().x <= 0.0f || m_Sprite->Size().y <= 0.0f ||
        r.Width <= 0.0f || r.Height <= 0.0f) {
        return r;
    }
    const float spriteRatio = m_Sprite->Size().x / m_Sprite->Size().y;
    const float rectRatio = r.Width / r.Height;
    const glm::vec2 pivot = transform.Pivot();
    if (spriteRatio > rectRatio) {
        const float height = r.Width / spriteRatio;
        r.Y += (r.Height - height) * pivot.y;
        r.Height = height;
    } else {
        const float width = r.Height * spriteRatio;
        r.X += (r.Width - width) * pivot.x;
        r.Width = width;
    }
    return r;
}

void Image::PopulateSimple(UiMesh& mesh) const
{
    const Rect r = DrawingRect(m_PreserveAspect);
    const glm::vec2 uvMin = m_Sprite ? m_Sprite->UvMin() : glm::vec2(0.0f);
    const glm::vec2 uvMax = m_Sprite ? m_Sprite->UvMax() : glm::vec2(1.0f);
    mesh.AddRect(r.Min(), r.Max(), uvMin, uvMax);
}

void Image::PopulateSliced(UiMesh& mesh) const
{
    if (!m_Sprite || !m_Sprite->HasBorder()) {
        PopulateSimple(mesh);
        return;
    }
    const Rect r = rectTransform()->rect();
    const glm::vec2 texture(m_Sprite->TextureSize());
    const glm::vec4 pixels = m_Sprite->Border();
    // Left, bottom, right, top in UI units, shrunk together when the rect is smaller than the two borders.
    glm::vec4 border = pixels / m_PixelsPerUnitMultiplier;
    for (int axis = 0; axis < 2; ++axis) {
        const float both = border[axis] + border[axis + 2];
        if (both > 0.0f && r.Size()[axis] < both) {
            const float ratio = r.Size()[axis] / both;
            border[axis] *= ratio;
            border[axis + 2] *= ratio;
        }
    }
    const glm::vec2 outerMin = m_Sprite->UvMin();
    const glm::vec2 outerMax = m_Sprite->UvMax();
    const glm::vec2 innerMin = outerMin + glm::vec2(pixels.x, pixels.y) / texture;
    const glm::vec2 innerMax = outerMax - glm::vec2(pixels.z, pixels.w) / texture;

    const float xs[] = {r.X, r.X + border.x, r.Max().x - border.z, r.Max().x};
    const float ys[] = {r.Y, r.Y + border.y, r.Max().y - border.w, r.Max().y};
    const float us[] = {outerMin.x, innerMin.x, innerMax.x, outerMax.x};
    const float vs[] = {outerMin.y, innerMin.y, innerMax.y, outerMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if ((row == 1 && column == 1 && !m_FillCenter) || xs[column] == xs[column + 1] ||
                ys[row] == ys[row + 1]) {
                continue;
            }
            mesh.AddRect({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                         {us[column + 1], vs[row + 1]});
        }
    }
}

void Image::PopulateFilled(UiMesh& mesh) const
{
    const Rect r = DrawingRect(m_PreserveAspect);
    const glm::vec2 uvMin = m_Sprite ? m_Sprite->UvMin() : glm::vec2(0.0f);
    const glm::vec2 uvMax = m_Sprite ? m_Sprite->UvMax() : glm::vec2(1.0f);
    AddFilledRect(mesh, r, uvMin, uvMax, m_FillMethod, m_FillOrigin, m_FillAmount, m_FillClockwise);
}

} // namespace engine
