#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RawImage;
class Renderer;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The board's 3D gun (on its "GunPos" object): the model of a gun, an instance of
// Guns/PlayerGun/<GunModel>/Gun, turning slowly inside this object's UI rect, lit by a light of its own.
// Each frame the model is drawn into a render target twice the size of the rect on screen, which the child
// "GunImage" (a RawImage) shows in the UI's own order, so windows opened over the board cover it. The
// instance lies under this object, inactive and named after its model, so no scene camera draws it.
// Nothing is drawn while this object is inactive or the component disabled.
class GunModelView final : public engine::Component
{
public:
    static constexpr const char* TypeName = "GunModelView";

    GunModelView() = default;
    GunModelView(const GunModelView&) = delete;
    GunModelView& operator=(const GunModelView&) = delete;

    static void Reflect(engine::TypeBuilder<GunModelView>& builder);

    // Shows the model `gunModel` ("Gun_07"); "" or an unknown model shows nothing (an unknown one is logged).
    void SetGun(const std::string& gunModel);
    const std::string& GunModel() const { return m_GunModel; }
    // The model instance on show, empty when there is none.
    engine::Ref<engine::GameObject> WeaponObj() const { return m_WeaponObj; }
    // The picture the model is drawn into, kNoTexture before the first frame with a model.
    engine::TextureId Texture() const { return m_Target; }
    // The model's turn about the vertical axis away from the side view (barrel to the right), degrees.
    float Angle() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Draw(engine::Renderer& renderer);
    void CollectMeshes();
    // Keeps a render target of about twice the rect's size on screen and its shape; false when the rect
    // has no area.
    bool FitTarget();
    void ReleaseTarget();

    // The model swings to and fro by up to m_Swing degrees either side of the side view, so it never shows
    // its thin end-on profile; m_Swing 0 turns it round and round. m_TurnSpeed is the phase's speed in
    // degrees per second (one swing there and back, or one whole turn, takes 360 / m_TurnSpeed seconds).
    // m_ViewPitch tilts the view from above.
    float m_Swing = 40.0f;
    float m_TurnSpeed = 36.0f;
    float m_ViewPitch = 14.0f;
    // The largest side of the render target, in pixels (it is twice the rect's size on screen up to this).
    int m_MaxPixels = 1024;

    std::string m_GunModel;
    engine::Ref<engine::GameObject> m_WeaponObj;
    engine::Ref<engine::RawImage> m_Image;
    // The model's meshes in its own space, moved so that the turn goes about their middle.
    std::vector<engine::MeshDraw> m_Meshes;
    float m_Radius = 0.5f;
    float m_HalfHeight = 0.25f;
    float m_Phase = 0.0f;
    engine::TextureId m_Target = engine::kNoTexture;
    glm::ivec2 m_TargetSize{0, 0};
    engine::CameraPass m_Pass;
    int m_Layer = 0;
};

} // namespace game
