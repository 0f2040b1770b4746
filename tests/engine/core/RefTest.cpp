#include "engine/core/Ref.h"

#include "engine/core/GameObject.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <unordered_map>

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Holds a handle to a type that is only declared here, as event payloads do.
class LaterCamera;
struct Payload
{
    Ref<LaterCamera> camera;
};

class LaterCamera : public Component
{
};

class Gun : public Component
{
};

class Pistol : public Gun
{
};

} // namespace

TEST(Ref, HandlesOfForwardDeclaredTypesWorkOnceTheTypeIsComplete)
{
    TestRuntime test;
    Payload payload;
    EXPECT_FALSE(payload.camera);
    payload.camera = GameObject::Create("Camera").AddComponent<LaterCamera>();
    EXPECT_TRUE(payload.camera);
    EXPECT_EQ(payload.camera->Name(), "Camera");
}

TEST(Ref, HandlesCompareByObjectHashAndConvert)
{
    TestRuntime test;
    GameObject& object = GameObject::Create("Armory");
    Pistol& pistol = object.AddComponent<Pistol>();
    Gun& other = object.AddComponent<Gun>();

    Ref<Pistol> a = pistol;
    Ref<Gun> asBase = a;
    EXPECT_EQ(asBase, Ref<Gun>::From(&pistol));
    EXPECT_NE(asBase, Ref<Gun>(other));
    EXPECT_EQ(asBase.As<Pistol>(), a);
    EXPECT_FALSE(Ref<Gun>(other).As<Pistol>());
    EXPECT_EQ(Ref<Gun>(nullptr), Ref<Gun>());

    std::unordered_map<Ref<Gun>, int> ammo;
    ammo[asBase] = 7;
    ammo[other] = 3;
    EXPECT_EQ(ammo.at(Ref<Gun>(pistol)), 7);
    EXPECT_EQ(ammo.at(Ref<Gun>(other)), 3);

    // A destroyed object's handle stays a distinct key and never matches a newcomer in its slot.
    Object::DestroyImmediate(object);
    Ref<GameObject> newcomer = GameObject::Create("Newcomer");
    EXPECT_FALSE(asBase);
    EXPECT_EQ(ammo.count(asBase), 1u);
    EXPECT_NE(Ref<Object>(asBase), Ref<Object>(newcomer));
}
