#include "engine/ui/RawImage.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& builder)
{
    builder.Inherit<Graphic>();
}

void RawImage::SetNativeSize()
{
    RectTransform* rect = rectTransform();
    if (!rect || !TextureStore::Exists(m_Texture)) {
        return;
    }
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({static_cast<float>(TextureStore::Width(m_Texture)) * m_UvRect.Width,
                        static_cast<float>(TextureStore::Height(m_Texture)) * m_UvRect.Height});
}

void RawImage::OnPopulateMesh(UiMesh& mesh) const
{
    const Rect& r = rectTransform()->rect();
    mesh.AddRect(r.Min(), r.Max(), m_UvRect.Min(), m_UvRect.Max());
}

} // namespace engine
