#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class RaycastTest : public ::testing::Test
{
protected:
    template <class T> T& Add(const char* name, const glm::vec3& position, int layer = 0)
    {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object.AddComponent<T>();
    }

    // The hit of a ray from `origin` along `direction`, or a failure.
    RaycastHit Hit(const glm::vec3& origin, const glm::vec3& direction,
                   float maxDistance = Physics::kInfinity)
    {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(Ray(origin, direction), hit, maxDistance)) << "no hit";
        return hit;
    }
    bool Hits(const glm::vec3& origin, const glm::vec3& direction)
    {
        return Physics::Raycast(Ray(origin, direction));
    }

    testing_support::TestRuntime m_Test;
};

} // namespace

TEST_F(RaycastTest, BoxFacesWithTheObjectsRotationAndScale)
{
    BoxCollider& plain = Add<BoxCollider>("Plain", glm::vec3(0, 0, 5));
    plain.SetSize(glm::vec3(2.0f));
    RaycastHit hit = Hit(glm::vec3(0.0f), glm::vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(hit.Distance, 4.0f);
    ExpectNear(hit.Point, glm::vec3(0, 0, 4), "point");
    ExpectNear(hit.Normal, glm::vec3(0, 0, -1), "normal");
    EXPECT_EQ(&hit.gameObject(), &plain.gameObject());
    EXPECT_EQ(&hit.transform(), &plain.transform());
    EXPECT_EQ(hit.Collider.Get(), &plain);

    // Turned 90 degrees and stretched on its own x axis, which now lies along the world z axis.
    BoxCollider& stretched = Add<BoxCollider>("Stretched", glm::vec3(10, 0, 10));
    stretched.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    stretched.transform().SetLocalScale(glm::vec3(4, 1, 1));
    stretched.SetCenter(glm::vec3(0.25f, 0, 0));
    hit = Hit(glm::vec3(10, 0, 0), glm::vec3(0, 0, 1));
    // Centre 0.25 along local x lies 1 along world -z; half of 4 x 1 is 2.
    EXPECT_NEAR(hit.Distance, 10.0f - 1.0f - 2.0f, 1e-4f);
    ExpectNear(hit.Normal, glm::vec3(0, 0, -1), "normal of the stretched box");

    // Turned 30 degrees: the ray meets the front face, whose normal turns with the box.
    BoxCollider& turned = Add<BoxCollider>("Turned", glm::vec3(-10, 0, 10));
    turned.SetSize(glm::vec3(2.0f));
    turned.transform().SetRotation(Quaternion::Euler(0, 30, 0));
    hit = Hit(glm::vec3(-10, 0, 0), glm::vec3(0, 0, 1));
    EXPECT_NEAR(hit.Distance, 10.0f - 1.0f / std::cos(glm::radians(30.0f)), 1e-4f);
    ExpectNear(hit.Normal, -turned.transform().Forward(), "normal of the turned box");
    EXPECT_NEAR(glm::length(hit.Normal), 1.0f, 1e-5f);
}

TEST_F(RaycastTest, SphereRadiusFollowsTheLargestScale)
{
    SphereCollider& ball = Add<SphereCollider>("Ball", glm::vec3(0, 0, 10));
    ball.transform().SetLocalScale(glm::vec3(1, 3, 1));
    ball.SetRadius(1.0f);
    RaycastHit hit = Hit(glm::vec3(0.0f), glm::vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(hit.Distance, 7.0f);
    ExpectNear(hit.Normal, glm::vec3(0, 0, -1), "normal");

    hit = Hit(glm::vec3(0, 2, 0), glm::vec3(0, 0, 1));
    ExpectNear(hit.Normal, glm::normalize(hit.Point - glm::vec3(0, 0, 10)), "off-centre normal");
    EXPECT_FALSE(Hits(glm::vec3(0, 3.1f, 0), glm::vec3(0, 0, 1)));
    EXPECT_FALSE(Hits(glm::vec3(0.0f), glm::vec3(0, 0, -1))) << "behind the origin";
}

TEST_F(RaycastTest, CapsuleSideAndEnds)
{
    // Along y: radius 0.5, 3 long, so the end balls sit 1 from the centre.
    CapsuleCollider& upright = Add<CapsuleCollider>("Upright", glm::vec3(0, 0, 5));
    upright.SetRadius(0.5f);
    upright.SetHeight(3.0f);
    struct Case
    {
        glm::vec3 origin;
        glm::vec3 direction;
        float distance;
        glm::vec3 normal;
    };
    const float capDepth = std::sqrt(0.25f - 0.04f);
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {{0, 0.9f, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {{0, 1.2f, 0}, {0, 0, 1}, 5.0f - capDepth, glm::normalize(glm::vec3(0, 0.2f, -capDepth))},
        {{0, 10, 5}, {0, -1, 0}, 8.5f, {0, 1, 0}},
        {{0, -10, 5}, {0, 1, 0}, 8.5f, {0, -1, 0}},
        {{-3, 0, 5}, {1, 0, 0}, 2.5f, {-1, 0, 0}},
    };
    for (const Case& each : cases) {
        RaycastHit hit = Hit(each.origin, each.direction);
        EXPECT_NEAR(hit.Distance, each.distance, 1e-4f) << "from y " << each.origin.y;
        ExpectNear(hit.Normal, each.normal, "capsule normal");
    }
    EXPECT_FALSE(Hits(glm::vec3(0, 1.6f, 0), glm::vec3(0, 0, 1))) << "above the top";

    // Along x and scaled 2 on x: 6 long, the radius scaled by the larger of y and z.
    CapsuleCollider& lying = Add<CapsuleCollider>("Lying", glm::vec3(0, 0, -20));
    lying.SetDirection(CapsuleDirection::X);
    lying.transform().SetLocalScale(glm::vec3(2, 1, 1.5f));
    lying.SetRadius(0.5f);
    lying.SetHeight(3.0f);
    RaycastHit end = Hit(glm::vec3(10, 0, -20), glm::vec3(-1, 0, 0));
    EXPECT_NEAR(end.Distance, 7.0f, 1e-4f);
    RaycastHit side = Hit(glm::vec3(0, 0, -30), glm::vec3(0, 0, 1));
    EXPECT_NEAR(side.Distance, 10.0f - 0.75f, 1e-4f);

    // Shorter than its diameter it is a ball.
    CapsuleCollider& stub = Add<CapsuleCollider>("Stub", glm::vec3(0, 0, 40));
    stub.SetHeight(0.2f);
    EXPECT_NEAR(Hit(glm::vec3(0, 0, 30), glm::vec3(0, 0, 1)).Distance, 9.5f, 1e-4f);
}

TEST_F(RaycastTest, OriginInsideAColliderDoesNotMeetIt)
{
    Add<BoxCollider>("Box", glm::vec3(0.0f)).SetSize(glm::vec3(2.0f));
    Add<SphereCollider>("Ball", glm::vec3(0.0f)).SetRadius(2.0f);
    Add<CapsuleCollider>("Capsule", glm::vec3(0.0f)).SetRadius(3.0f);
    EXPECT_FALSE(Hits(glm::vec3(0.0f), glm::vec3(1, 0, 0)));
    Add<BoxCollider>("Beyond", glm::vec3(10, 0, 0));
    EXPECT_EQ(Hit(glm::vec3(0.0f), glm::vec3(1, 0, 0)).gameObject().Name(), "Beyond");
}

TEST_F(RaycastTest, NearestOfSeveralAndAllInDistanceOrder)
{
    Add<SphereCollider>("Far", glm::vec3(0, 0, 30));
    Add<BoxCollider>("Near", glm::vec3(0, 0, 10));
    Add<CapsuleCollider>("Middle", glm::vec3(0, 0, 20));
    Add<SphereCollider>("Aside", glm::vec3(5, 0, 15));
    const Ray ray(glm::vec3(0.0f), glm::vec3(0, 0, 1));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject().Name(), "Near");
    EXPECT_FALSE(Physics::Raycast(ray, 9.4f));
    EXPECT_TRUE(Physics::Raycast(ray, 9.5f)) << "a hit exactly at the reach counts";

    std::vector<RaycastHit> all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject().Name(), "Near");
    EXPECT_EQ(all[1].gameObject().Name(), "Middle");
    EXPECT_EQ(all[2].gameObject().Name(), "Far");
    EXPECT_EQ(Physics::RaycastAll(ray, 25.0f).size(), 2u);

    RaycastHit two[2];
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, two), 2);
    EXPECT_EQ(two[0].gameObject().Name(), "Near");
    EXPECT_EQ(two[1].gameObject().Name(), "Middle");
}

TEST_F(RaycastTest, MasksInactiveObjectsDisabledCollidersAndTriggers)
{
    const int enemy = 8;
    BoxCollider& front = Add<BoxCollider>("Front", glm::vec3(0, 0, 5), enemy);
    BoxCollider& ignored = Add<BoxCollider>("Ignored", glm::vec3(0, 0, 3), LayerMask::kIgnoreRaycastLayer);
    BoxCollider& back = Add<BoxCollider>("Back", glm::vec3(0, 0, 10));
    const Ray ray(glm::vec3(0.0f), glm::vec3(0, 0, 1));
    auto nearest = [&](int mask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        return Physics::Raycast(ray, hit, Physics::kInfinity, mask, triggers) ? hit.gameObject().Name()
                                                                              : std::string("none");
    };

    EXPECT_EQ(nearest(LayerMask::kDefaultRaycastLayers), "Front");
    EXPECT_EQ(nearest(LayerMask::kEverything), "Ignored");
    EXPECT_EQ(nearest(~(1 << enemy) & LayerMask::kDefaultRaycastLayers), "Back");
    EXPECT_EQ(nearest(1 << enemy), "Front");
    EXPECT_EQ(nearest(LayerMask::kNothing), "none");

    front.gameObject().SetActive(false);
    EXPECT_EQ(nearest(LayerMask::kDefaultRaycastLayers), "Back");
    front.gameObject().SetActive(true);
    front.SetEnabled(false);
    EXPECT_EQ(nearest(LayerMask::kDefaultRaycastLayers), "Back");
    front.SetEnabled(true);

    front.SetIsTrigger(true);
    EXPECT_EQ(nearest(LayerMask::kDefaultRaycastLayers), "Front") << "casts meet triggers by default";
    EXPECT_EQ(nearest(LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore), "Back");
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(nearest(LayerMask::kDefaultRaycastLayers), "Back");
    EXPECT_EQ(nearest(LayerMask::kDefaultRaycastLayers, QueryTriggerInteraction::Collide), "Front");
    Physics::SetQueriesHitTriggers(true);

    int before = Physics::ColliderCount();
    Object::Destroy(back.gameObject());
    Object::Destroy(ignored);
    m_Test.Frame();
    EXPECT_EQ(Physics::ColliderCount(), before - 2);
    front.gameObject().SetActive(false);
    EXPECT_EQ(nearest(LayerMask::kEverything), "none");
}
