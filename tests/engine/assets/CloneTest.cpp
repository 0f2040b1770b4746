/*
 * Checks Instantiate when it is given a live object instead of a prefab. Each test builds an
 * original in the active scene, copies it and compares the two: references, names, states and the
 * moment of waking. The failure test counts the scene's roots before and after, to see that a copy
 * given up halfway is gone.
 */
#include "AssetTestSupport.h"
#include "engine/assets/Instantiate.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace assets_test;
using testing::ElementsAre;
using testing::HasSubstr;

class Clone : public AssetTest
{
};

TEST_F(Clone, CopiesTheSubtreeRemappingInsideReferencesAndKeepingOutsideOnes)
{
    // Not below the widget, so the copy must go on pointing at this very object.
    GameObject& outside = GameObject::Create("Outside");
    Marker& outsideMarker = outside.AddComponent<Marker>();
    GameObject& widget = GameObject::Create("Widget");
    widget.SetTag("Respawn");
    widget.SetLayer(5);
    GameObject& icon = GameObject::Create("Icon", widget.transform());
    icon.transform().SetLocalPosition({1, 2, 3});
    icon.AddComponent<Marker>().m_Id = 1;
    Marker& second = icon.AddComponent<Marker>();
    second.m_Id = 2;
    // Two markers on one object, the second disabled, show that order and enabled state are both
    // kept.
    second.SetEnabled(false);
    GameObject& hidden = GameObject::Create("Hidden", widget.transform());
    hidden.SetActive(false);
    Holder& holder = widget.AddComponent<Holder>();
    holder.m_Target = icon;
    // Aims at the second marker, so finding the copy's first component of the right type would
    // give the wrong one.
    holder.m_Marker = second;
    // One object of the subtree, one outside it and a null: the copy should hold itself, the same
    // outside object and a null.
    holder.m_Objects = {widget, outside, nullptr};
    holder.m_Markers = {second, outsideMarker};
    GameObject& list = GameObject::Create("List");

    // The list becomes the copy's parent, though the original has none.
    Ref<GameObject> copy = Instantiate(widget, list.transform());

    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), &widget);
    EXPECT_EQ(copy->Name(), "Widget");
    EXPECT_EQ(copy->Tag(), "Respawn");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->transform().Parent().Get(), &list.transform());
    Transform& copyIcon = copy->transform().GetChild(0);
    EXPECT_EQ(copyIcon.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_FALSE(copy->transform().GetChild(1).gameObject().ActiveSelf());
    std::vector<Ref<Marker>> markers = copyIcon.GetComponents<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[1]->m_Id, 2);
    EXPECT_FALSE(markers[1]->Enabled());
    // The copy has woken by the time Instantiate returns.
    EXPECT_TRUE(markers[0]->m_Awoken);

    const Holder& copied = *copy->GetComponent<Holder>();
    EXPECT_EQ(copied.m_Target.Get(), &copyIcon.gameObject());
    EXPECT_EQ(copied.m_Marker, markers[1]);
    EXPECT_THAT(copied.m_Objects, ElementsAre(copy, Ref<GameObject>(outside), nullptr));
    EXPECT_THAT(copied.m_Markers, ElementsAre(markers[1], Ref<Marker>(outsideMarker)));
    // The original is untouched.
    EXPECT_EQ(holder.m_Target.Get(), &icon);
    // The copy's children must not have been hung below the original.
    EXPECT_EQ(widget.transform().ChildCount(), 2);
}

TEST_F(Clone, UnregisteredComponentFailsWithoutLeavingACopy)
{
    GameObject& widget = GameObject::Create("Widget");
    // The component sits on a child, so the error must name that child and not the root that was
    // passed in.
    GameObject::Create("Child", widget.transform()).AddComponent<Unregistered>();
    // Counted after the original was made, so any extra root later is a leftover of the copy.
    int rootsBefore = m_Test->ActiveScene().RootCount();
    try {
        Instantiate(widget);
        FAIL() << "no error";
    } catch (const AssetError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("cannot copy 'Child': its component Unregistered is not registered"));
    }
    EXPECT_EQ(m_Test->ActiveScene().RootCount(), rootsBefore);
}

TEST_F(Clone, CopyOfAnInactiveOriginalStaysAsleep)
{
    GameObject& original = GameObject::Create("Off");
    original.AddComponent<Marker>().m_Id = 4;
    original.SetActive(false);
    Ref<GameObject> copy = Instantiate(original);
    EXPECT_FALSE(copy->ActiveSelf());
    // Checked before the copy is switched on, since activating it is what wakes it.
    EXPECT_FALSE(copy->GetComponent<Marker>()->m_Awoken);
    copy->SetActive(true);
    // A value of 4 shows that the id was copied before Awake ran; a fresh marker would have noted
    // 0.
    EXPECT_EQ(copy->GetComponent<Marker>()->m_IdAtAwake, 4);
}
