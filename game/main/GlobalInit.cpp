#include "game/main/GlobalInit.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/board/GunPictures.h"
#include "game/model/Logw.h"

namespace game {

namespace {

engine::Ref<GlobalInit> s_Instance;

} // namespace

void GlobalInit::Reflect(engine::TypeBuilder<GlobalInit>&) {}

GlobalInit* GlobalInit::Instance()
{
    return s_Instance.TryGet();
}

void GlobalInit::Awake()
{
    if (GlobalInit* existing = s_Instance.TryGet(); existing != nullptr && existing != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    s_Instance = engine::Ref<GlobalInit>(*this);
    engine::Object::DontDestroyOnLoad(gameObject());
    Logw::Instance();
    GunPictures::Start(GunPictures::CacheFolder(engine::Application::PersistentDataPath()));
}

void GlobalInit::OnDestroy()
{
    if (s_Instance.TryGet() == this) {
        s_Instance = {};
    }
}

} // namespace game
