#include "engine/assets/EngineComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/Light.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/ParticleSystem.h"
#include "engine/render/3d/PostEffects.h"
#include "engine/render/3d/SceneRenderSettings.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents()
{
    // A Transform's values are the "transform" key of an object, not fields.
    ComponentRegistry::Register<Transform>("Transform", [](TypeBuilder<Transform>&) {});
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<SceneRenderSettings>("SceneRenderSettings");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<PostEffects>("PostEffects");
    RegisterUiComponents();
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Animation>("Animation");
}

} // namespace engine
