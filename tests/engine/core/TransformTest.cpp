#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestRuntime;

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const std::string& what = {})
{
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.01f) << what;
}

std::vector<std::string> ChildNames(const Transform& parent)
{
    std::vector<std::string> names;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        names.push_back(parent.GetChild(i).Name());
    }
    return names;
}

} // namespace

TEST(Transform, ParentingKeepsTheWorldPoseUnlessToldOtherwise)
{
    TestRuntime test;
    Transform& parent = GameObject::Create("Parent").transform();
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = GameObject::Create("Child").transform();
    child.SetPosition({5, 0, 0});
    child.SetEulerAngles({0, 45, 0});

    child.SetParent(parent);
    ExpectNear(child.Position(), {5, 0, 0});
    ExpectSameRotation(child.Rotation(), Quaternion::Euler(0, 45, 0));
    ExpectNear(child.LossyScale(), {1, 1, 1});
    ExpectNear(child.LocalPosition(), parent.InverseTransformPoint({5, 0, 0}));
    ExpectNear(child.LocalScale(), {0.5f, 0.5f, 0.5f});

    child.SetParent(nullptr, false);
    ExpectNear(child.Position(), child.LocalPosition());
    Transform& other = GameObject::Create("Other").transform();
    other.SetLocalPosition({1, 0, 0});
    other.SetParent(parent, false);
    ExpectNear(other.LocalPosition(), {1, 0, 0});
    // One unit along the parent's x, which points along world -z, at twice the size.
    ExpectNear(other.Position(), {1, 2, 1});
}

TEST(Transform, EulerAnglesTurnAboutZThenXThenY)
{
    struct Case
    {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        // x before y: pitched down, then the yaw turns the up vector towards +x.
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
        // z before y: the roll's up (-x) is then yawed to +z.
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    TestRuntime test;
    Transform& transform = GameObject::Create("Turner").transform();
    for (const Case& c : cases) {
        std::string what = "euler " + std::to_string(c.euler.x) + "," + std::to_string(c.euler.y) + "," +
                           std::to_string(c.euler.z);
        transform.SetEulerAngles(c.euler);
        ExpectNear(transform.Forward(), c.forward, what);
        ExpectNear(transform.Up(), c.up, what);
    }
}

TEST(Transform, EulerAnglesReadBackInZeroTo360)
{
    const glm::vec3 angles[] = {{10, 20, 30}, {-30, 200, -45}, {80, 359, 1}, {0, -90, 0}};
    for (const glm::vec3& euler : angles) {
        glm::quat rotation = Quaternion::Euler(euler);
        glm::vec3 read = Quaternion::EulerAngles(rotation);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            EXPECT_LT(read[axis], 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(read), rotation);
    }
    // Straight down: the rotation still reads back to the same turn.
    glm::quat down = Quaternion::Euler(90, 30, 40);
    ExpectSameRotation(Quaternion::Euler(Quaternion::EulerAngles(down)), down);
}

TEST(Transform, EulerAnglesNearlyStraightUpOrDownKeepTheirPitchAndRoll)
{
    // A camera pitched a little short of the pole: every angle reads back as it was set.
    const glm::vec3 angles[] = {{89.5f, 30, 20}, {270.5f, 120, 40}, {89.9f, 0, 10}, {88.0f, 200, 300}};
    for (const glm::vec3& euler : angles) {
        glm::quat rotation = Quaternion::Euler(euler);
        glm::vec3 read = Quaternion::EulerAngles(rotation);
        EXPECT_NEAR(read.x, euler.x, 0.01f);
        ExpectSameRotation(Quaternion::Euler(read), rotation);
    }
}

TEST(Transform, LookAtPointsForwardAtTheTarget)
{
    TestRuntime test;
    Transform& eye = GameObject::Create("Eye").transform();
    eye.SetPosition({1, 1, 1});
    eye.LookAt(glm::vec3(1, 1, 5));
    ExpectSameRotation(eye.Rotation(), Quaternion::Identity());
    eye.LookAt(glm::vec3(4, 1, 1));
    ExpectNear(eye.EulerAngles(), {0, 90, 0});
    eye.LookAt(glm::vec3(1, 5, 1));
    ExpectNear(eye.Forward(), {0, 1, 0}, "straight up along the world up");
    Transform& target = GameObject::Create("Target").transform();
    target.SetPosition({1, -2, 5});
    eye.LookAt(target);
    ExpectNear(eye.Forward(), glm::normalize(glm::vec3(0, -3, 4)));
    ExpectNear(eye.Right(), {1, 0, 0});
}

TEST(Transform, PointsDirectionsAndVectorsConvertBothWays)
{
    TestRuntime test;
    Transform& root = GameObject::Create("Root").transform();
    root.SetPosition({0, 0, 10});
    root.SetEulerAngles({0, 90, 0});
    root.SetLocalScale({2, 1, 1});
    Transform& leaf = GameObject::Create("Leaf", root).transform();
    leaf.SetLocalPosition({1, 0, 0});

    ExpectNear(root.TransformPoint({1, 0, 0}), {0, 0, 8});
    ExpectNear(leaf.Position(), {0, 0, 8});
    ExpectNear(root.InverseTransformPoint(root.TransformPoint({3, 4, 5})), {3, 4, 5});
    ExpectNear(root.TransformDirection({1, 0, 0}), {0, 0, -1});
    ExpectNear(root.TransformVector({1, 0, 0}), {0, 0, -2});
    ExpectNear(root.InverseTransformVector({0, 0, -2}), {1, 0, 0});
    ExpectNear(root.InverseTransformDirection({0, 0, -1}), {1, 0, 0});

    // Moving the parent after the child's world values were read moves the child too.
    root.Translate({0, 5, 0}, Space::World);
    ExpectNear(leaf.Position(), {0, 5, 8});
    root.Rotate({0, 1, 0}, 90.0f, Space::World);
    ExpectNear(leaf.Position(), {-2, 5, 10});
}

TEST(Transform, SiblingOrderPathsAndRoots)
{
    TestRuntime test;
    Transform& panel = GameObject::Create("Panel").transform();
    for (const char* name : {"A", "B", "C"}) {
        GameObject::Create(name, panel);
    }
    Transform& leaf = GameObject::Create("Leaf", panel.GetChild(1)).transform();
    leaf.gameObject().SetActive(false);

    panel.GetChild(2).SetAsFirstSibling();
    EXPECT_THAT(ChildNames(panel), testing::ElementsAre("C", "A", "B"));
    panel.GetChild(0).SetSiblingIndex(5);
    EXPECT_THAT(ChildNames(panel), testing::ElementsAre("A", "B", "C"));
    EXPECT_EQ(panel.Find("B")->GetSiblingIndex(), 1);

    EXPECT_EQ(panel.Find("B/Leaf"), Ref<Transform>(leaf));
    EXPECT_FALSE(panel.Find("B/Missing"));
    EXPECT_EQ(&leaf.Root(), &panel);
    EXPECT_TRUE(leaf.IsChildOf(panel));
    EXPECT_THROW(panel.GetChild(3), std::out_of_range);

    GameObject::Create("Second");
    EXPECT_EQ(panel.GetSiblingIndex(), 0);
    panel.SetAsLastSibling();
    EXPECT_EQ(test->ActiveScene().GetRootGameObjects().back()->Name(), "Panel");
}

TEST(Transform, AParentInsideTheOwnSubtreeIsRefused)
{
    TestRuntime test;
    LogCapture capture;
    Transform& top = GameObject::Create("Top").transform();
    Transform& below = GameObject::Create("Below", top).transform();
    top.SetParent(below);
    EXPECT_FALSE(top.Parent());
    EXPECT_EQ(below.Parent(), Ref<Transform>(top));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot move 'Top' under 'Below'"));
}

namespace {

// A stand-in for the UI's transform: counts the hook calls.
class PanelTransform : public Transform
{
public:
    int localChanges = 0;
    int parentChanges = 0;
    int childChanges = 0;

protected:
    void OnLocalValuesChanged() override { ++localChanges; }
    void OnParentChanged() override { ++parentChanges; }
    void OnChildrenChanged() override { ++childChanges; }
};

} // namespace

TEST(Transform, ASubclassCanBeTheObjectsTransform)
{
    TestRuntime test;
    GameObject& canvas = GameObject::Create<PanelTransform>("Canvas");
    auto& canvasTransform = dynamic_cast<PanelTransform&>(canvas.transform());
    GameObject& window = GameObject::Create("Window", canvas.transform());
    GameObject::Create("Button", window.transform());
    window.transform().SetLocalPosition({3, 4, 0});
    EXPECT_EQ(canvasTransform.childChanges, 1);

    Ref<Transform> plain = window.transform();
    auto& replaced = window.AddComponent<PanelTransform>();
    EXPECT_FALSE(plain);
    EXPECT_EQ(&window.transform(), &replaced);
    EXPECT_EQ(&window.AddComponent<PanelTransform>(), &replaced);
    ExpectNear(replaced.LocalPosition(), {3, 4, 0});
    EXPECT_EQ(replaced.Parent(), Ref<Transform>(canvas.transform()));
    ASSERT_EQ(replaced.ChildCount(), 1);
    EXPECT_EQ(replaced.GetChild(0).Parent(), Ref<Transform>(replaced));
    EXPECT_EQ(canvas.GetComponentInChildren<PanelTransform>(), Ref<PanelTransform>(canvasTransform));

    replaced.SetLocalScale({2, 2, 2});
    replaced.SetParent(nullptr);
    GameObject::Create("Badge", replaced);
    EXPECT_EQ(replaced.localChanges, 2);
    EXPECT_EQ(replaced.parentChanges, 1);
    EXPECT_EQ(replaced.childChanges, 1);
    EXPECT_EQ(canvasTransform.childChanges, 2);

    // A registry's factory hands over a made transform the same way.
    GameObject& made = GameObject::Create("Made", replaced);
    made.AddComponent(std::make_unique<PanelTransform>());
    EXPECT_NE(dynamic_cast<PanelTransform*>(&made.transform()), nullptr);
    EXPECT_EQ(made.transform().Parent(), Ref<Transform>(replaced));
}
