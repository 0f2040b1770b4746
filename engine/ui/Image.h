#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace engine {

enum class ImageType
{
    Simple,
    Sliced,
    Tiled,
    Filled
};

enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360
};

// Fill origins, by method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90 around the
// corner BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 around the middle of the edge
// Bottom 0, Left 1, Top 2, Right 3; radial 360 around the centre, starting towards Bottom 0, Right 1,
// Top 2, Left 3.
enum class OriginHorizontal
{
    Left,
    Right
};
enum class OriginVertical
{
    Bottom,
    Top
};
enum class Origin90
{
    BottomLeft,
    TopLeft,
    TopRight,
    BottomRight
};
enum class Origin180
{
    Bottom,
    Left,
    Top,
    Right
};
enum class Origin360
{
    Bottom,
    Right,
    Top,
    Left
};

// A sprite drawn in a rect. Simple stretches it (or fits it, keeping its aspect, placed by the pivot);
// sliced keeps the sprite's border unscaled and stretches the middle (nine pieces, the centre optional);
// filled shows the part `fillAmount` (0..1) of it, cut straight from an edge or swept around a corner, an
// edge's middle or the centre, clockwise or not. Tiled is drawn as sliced. Without a sprite the rect is a
// plain quad of the colour.
class Image : public Graphic
{
public:
    static void Reflect(TypeBuilder<Image>& builder);

    const std::shared_ptr<const Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { SetDrawn(m_Sprite, std::move(sprite)); }
    ImageType Type() const { return m_Type; }
    void SetType(ImageType type) { SetDrawn(m_Type, type); }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { SetDrawn(m_PreserveAspect, preserve); }
    bool FillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fill) { SetDrawn(m_FillCenter, fill); }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { SetDrawn(m_FillMethod, method); }
    float FillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { SetDrawn(m_FillClockwise, clockwise); }
    // One of the origin enums above, as a number.
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { SetDrawn(m_FillOrigin, origin); }
    // Sprite pixels per UI unit of the border, over the canvas's reference; 1 keeps one pixel one unit.
    float PixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    // The rect's size becomes the sprite's size in pixels.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(UiMesh& mesh) const override;
    TextureId MainTexture() const override;

private:
    // The rect the picture takes: the whole rect, or the sprite's aspect fitted in it by the pivot.
    Rect DrawingRect(bool preserveAspect) const;
    void PopulateSimple(UiMesh& mesh) const;
    void PopulateSliced(UiMesh& mesh) const;
    void PopulateFilled(UiMesh& mesh) const;

    std::shared_ptr<const Sprite> m_Sprite;
    ImageType m_Type = ImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1.0f;
};

} // namespace engine
