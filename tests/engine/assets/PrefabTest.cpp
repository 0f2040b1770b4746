#include "AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/PrefabWriter.h"
#include "engine/core/Quaternion.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace assets_test;
using nlohmann::json;
using testing::ElementsAre;

namespace {

// Every field kind, written as the prefab writer writes it, so that writing the instance gives it back.
const char* const kZooPrefab = R"({
  "name": "Zoo",
  "tag": "Player",
  "layer": 5,
  "components": [{
    "type": "FieldZoo",
    "m_Bool": true, "m_Int": -7, "m_Long": 9000000000, "m_Float": 2.5, "m_Double": 0.1,
    "m_Text": "héllo", "m_Mode": "Fast", "m_Plain": 1,
    "m_V2": [1, 2], "m_V3": [1, 2, 3], "m_V4": [1, 2, 3, 4.5],
    "m_Rotation": [0, 90, 0],
    "m_Color": "#FF8800FF",
    "m_Object": {"ref": "Child/Grand"}, "m_Marker": {"ref": "Child"},
    "m_Item": {"prefab": "UI/Item"}, "m_Note": {"asset": "Texts/note"}, "m_Blob": {"asset": "Data/blob"},
    "m_Names": ["a", "b"], "m_Modes": ["Slow", "Fast"], "m_Points": [[0, 1, 0], [0.1, 0.2, 0.3]],
    "m_Flags": [true, false], "m_Speed": 4
  }],
  "children": [{
    "name": "Child",
    "active": false,
    "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
    "components": [{"type": "Marker", "enabled": false, "m_Id": 3}],
    "children": [{"name": "Grand"}]
  }]
})";

} // namespace

class PrefabTest : public AssetTest
{
};

TEST_F(PrefabTest, EveryFieldKindReadsAndWritesBack)
{
    AddPrefab("UI/Item", R"({"name": "Item"})");
    Resources::AddMemoryFile("Resources/Texts/note.txt", "a note");
    Resources::AddMemoryFile("Resources/Data/blob.blob", "raw bytes");
    auto prefab = Prefab::Parse(kZooPrefab, "zoo.json");
    Ref<GameObject> root = Instantiate(prefab);

    EXPECT_EQ(root->Name(), "Zoo");
    EXPECT_EQ(root->Tag(), "Player");
    EXPECT_EQ(root->Layer(), 5);
    const FieldZoo& zoo = *root->GetComponent<FieldZoo>();
    EXPECT_TRUE(zoo.m_Bool);
    EXPECT_EQ(zoo.m_Int, -7);
    EXPECT_EQ(zoo.m_Long, 9000000000LL);
    EXPECT_EQ(zoo.m_Float, 2.5f);
    EXPECT_EQ(zoo.m_Double, 0.1);
    EXPECT_EQ(zoo.m_Text, "héllo");
    EXPECT_EQ(zoo.m_Mode, Mode::Fast);
    EXPECT_EQ(zoo.m_Plain, Plain::B);
    EXPECT_EQ(zoo.m_V2, glm::vec2(1, 2));
    EXPECT_EQ(zoo.m_V3, glm::vec3(1, 2, 3));
    EXPECT_EQ(zoo.m_V4, glm::vec4(1, 2, 3, 4.5f));
    EXPECT_LT(Quaternion::Angle(zoo.m_Rotation, Quaternion::Euler(0, 90, 0)), 1e-3f);
    EXPECT_EQ(zoo.m_Color, Color::FromRgba8(255, 136, 0));
    Transform& child = root->transform().GetChild(0);
    EXPECT_EQ(zoo.m_Object.Get(), &child.GetChild(0).gameObject());
    EXPECT_EQ(zoo.m_Marker.Get(), child.GetComponent<Marker>().Get());
    EXPECT_EQ(zoo.m_Item, Resources::Load<Prefab>("UI/Item"));
    EXPECT_EQ(zoo.m_Note->Text(), "a note");
    EXPECT_EQ(zoo.m_Blob->Bytes, "raw bytes");
    EXPECT_THAT(zoo.m_Names, ElementsAre("a", "b"));
    EXPECT_THAT(zoo.m_Modes, ElementsAre(Mode::Slow, Mode::Fast));
    EXPECT_THAT(zoo.m_Points, ElementsAre(glm::vec3(0, 1, 0), glm::vec3(0.1f, 0.2f, 0.3f)));
    EXPECT_THAT(zoo.m_Flags, ElementsAre(true, false));
    EXPECT_EQ(zoo.Speed(), 4.0f);
    EXPECT_EQ(zoo.m_SpeedSets, 1);
    EXPECT_FALSE(child.gameObject().ActiveSelf());
    EXPECT_EQ(child.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(child.LocalScale(), glm::vec3(2));
    EXPECT_FALSE(child.GetComponent<Marker>()->Enabled());

    json written = json::parse(PrefabWriter::Write(*root));
    json expected = json::parse(kZooPrefab);
    json& rotation = written["components"][0]["m_Rotation"];
    ASSERT_EQ(rotation.size(), 3u);
    EXPECT_NEAR(rotation[1].get<double>(), 90.0, 1e-3);
    rotation = expected["components"][0]["m_Rotation"];
    EXPECT_EQ(written, expected) << written.dump(2);
}

TEST_F(PrefabTest, ReferencesResolveByPathBelowTheRoot)
{
    // Root has two children named A; only the second has a B, so "A/B" must try both.
    const std::string tree = R"("children": [{"name": "A"},
        {"name": "A", "children": [{"name": "B", "components": [{"type": "Marker", "m_Id": 2}]}]},
        {"name": "C", "components": [{"type": "Marker", "m_Id": 3}]}])";
    struct Case
    {
        std::string path;
        std::string object;
        int marker;
    };
    for (const Case& c : {Case{"", "Root", 0}, Case{".", "Root", 0}, Case{"C", "C", 3}, Case{"A/B", "B", 2},
                          Case{"./A/B", "B", 2}}) {
        SCOPED_TRACE("path '" + c.path + "'");
        std::string marker = c.marker ? R"(, "m_Marker": {"ref": ")" + c.path + R"("})" : "";
        std::string text = R"({"name": "Root", "components": [{"type": "Holder", "m_Target": {"ref": ")" +
                           c.path + "\"}" + marker + "}], " + tree + "}";
        Ref<GameObject> root = Instantiate(Prefab::Parse(text, "refs.json"));
        const Holder& holder = *root->GetComponent<Holder>();
        EXPECT_EQ(holder.m_Target->Name(), c.object);
        if (c.marker) {
            EXPECT_EQ(holder.m_Marker->m_Id, c.marker);
            EXPECT_EQ(&holder.m_Marker->gameObject(), holder.m_Target.Get());
        }
        Object::DestroyImmediate(*root);
    }
}

TEST_F(PrefabTest, NestedPrefabTakesOverridesAndKeepsItsOwnReferences)
{
    AddPrefab("UI/Button", R"({
      "name": "Button",
      "components": [{"type": "Marker", "m_Id": 1}, {"type": "Holder", "m_Target": {"ref": "Label"}}],
      "children": [{"name": "Label", "components": [{"type": "FieldZoo", "m_Text": "?"}]}]
    })");
    AddPrefab("UI/Dialog", R"({
      "name": "Dialog",
      "components": [{"type": "Holder", "m_Target": {"ref": "OkBtn/Label"}, "m_Marker": {"ref": "OkBtn"}}],
      "children": [
        {"prefab": "UI/Button", "name": "OkBtn", "active": false, "transform": {"position": [1, 2, 3]},
         "components": [{"type": "Marker", "m_Id": 7}, {"type": "FieldZoo", "m_Int": 4}],
         "overrides": [{"path": "Label", "components": [{"type": "FieldZoo", "m_Text": "OK"}]}],
         "children": [{"name": "Icon"}]},
        {"prefab": "UI/Button"}
      ]
    })");
    Ref<GameObject> dialog = Instantiate(Resources::LoadRequired<Prefab>("UI/Dialog"));

    Transform& ok = dialog->transform().GetChild(0);
    Transform& plain = dialog->transform().GetChild(1);
    EXPECT_EQ(ok.Name(), "OkBtn");
    EXPECT_EQ(plain.Name(), "Button");
    EXPECT_FALSE(ok.gameObject().ActiveSelf());
    EXPECT_EQ(ok.LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(ok.GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(ok.GetComponent<Marker>()->m_Id, 7);
    EXPECT_EQ(ok.GetComponent<FieldZoo>()->m_Int, 4);
    EXPECT_EQ(plain.GetComponent<Marker>()->m_Id, 1);
    EXPECT_EQ(ok.ChildCount(), 2);
    EXPECT_EQ(ok.GetChild(1).Name(), "Icon");
    EXPECT_EQ(ok.Find("Label")->GetComponent<FieldZoo>()->m_Text, "OK");
    EXPECT_EQ(plain.Find("Label")->GetComponent<FieldZoo>()->m_Text, "?");
    // Each instance's own reference points inside that instance; the outer one into the named instance.
    EXPECT_EQ(ok.GetComponent<Holder>()->m_Target.Get(), &ok.Find("Label")->gameObject());
    EXPECT_EQ(plain.GetComponent<Holder>()->m_Target.Get(), &plain.Find("Label")->gameObject());
    EXPECT_EQ(dialog->GetComponent<Holder>()->m_Target.Get(), &ok.Find("Label")->gameObject());
    EXPECT_EQ(dialog->GetComponent<Holder>()->m_Marker, ok.GetComponent<Marker>());
}

TEST_F(PrefabTest, InstanceWakesWithEveryFieldSetAndOnlyWhenActive)
{
    auto prefab = Prefab::Parse(R"({"name": "P", "components": [
        {"type": "Holder", "m_Target": {"ref": "Late"}}, {"type": "Marker", "m_Id": 9}],
        "children": [{"name": "Late"}]})",
                                "wake.json");
    Ref<GameObject> awake = Instantiate(prefab);
    EXPECT_TRUE(awake->GetComponent<Holder>()->m_TargetSetAtAwake);
    EXPECT_EQ(awake->GetComponent<Marker>()->m_IdAtAwake, 9);
    EXPECT_EQ(awake->scene().Name(), m_Test->ActiveScene().Name());

    GameObject& hidden = GameObject::CreateInactive("Hidden");
    Ref<GameObject> asleep = Instantiate(prefab, hidden.transform());
    EXPECT_EQ(asleep->transform().Parent().Get(), &hidden.transform());
    EXPECT_FALSE(asleep->GetComponent<Marker>()->m_Awoken);
    hidden.SetActive(true);
    EXPECT_EQ(asleep->GetComponent<Marker>()->m_IdAtAwake, 9);

    auto inactive =
        Prefab::Parse(R"({"name": "Off", "active": false, "components": [{"type": "Marker"}]})", "off.json");
    Ref<GameObject> off = Instantiate(inactive);
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_FALSE(off->GetComponent<Marker>()->m_Awoken);
}

TEST_F(PrefabTest, PrefabFieldMayNameItsOwnPrefab)
{
    // A template that makes more of itself: the field is not a nested copy, so this is no cycle.
    AddPrefab("UI/Row",
              R"({"name": "Row", "components": [{"type": "FieldZoo", "m_Item": {"prefab": "UI/Row"}}]})");
    auto row = Resources::LoadRequired<Prefab>("UI/Row");
    Ref<GameObject> first = Instantiate(row);
    EXPECT_EQ(first->GetComponent<FieldZoo>()->m_Item, row);
    Ref<GameObject> second = Instantiate(first->GetComponent<FieldZoo>()->m_Item);
    EXPECT_EQ(second->GetComponent<FieldZoo>()->m_Item, row);
}

TEST_F(PrefabTest, TransformSubclassTakesThePlaceOfTheTransform)
{
    auto prefab = Prefab::Parse(R"({"name": "Panel", "transform": {"position": [4, 5, 6]},
        "components": [{"type": "Marker"}, {"type": "Anchored", "m_Anchor": [0.5, 1]}]})",
                                "panel.json");
    Ref<GameObject> panel = Instantiate(prefab);
    for (const Ref<GameObject>& object : {panel, Instantiate(panel)}) {
        auto* anchored = dynamic_cast<Anchored*>(&object->transform());
        ASSERT_NE(anchored, nullptr);
        EXPECT_EQ(anchored->m_Anchor, glm::vec2(0.5f, 1.0f));
        EXPECT_EQ(anchored->LocalPosition(), glm::vec3(4, 5, 6));
        EXPECT_EQ(object->ComponentCount(), 2);
    }
    nlohmann::json written = nlohmann::json::parse(PrefabWriter::Write(*panel));
    EXPECT_EQ(written["components"][0]["type"], "Anchored");
}

TEST(ComponentRegistry, RegistrationIsIdempotentAndRefusesClashes)
{
    RegisterTestComponents();
    RegisterTestComponents();
    EXPECT_EQ(ComponentRegistry::Find("Marker"), ComponentRegistry::Find(typeid(Marker)));
    EXPECT_EQ(ComponentRegistry::Find("Marker")->Fields().size(), 1u);
    EXPECT_THROW(ComponentRegistry::Register<Holder>("Marker"), std::logic_error);
    EXPECT_THROW(ComponentRegistry::Register<Marker>("OtherMarker"), std::logic_error);
    EXPECT_EQ(ComponentRegistry::Find("OtherMarker"), nullptr);
    class Reserved : public Component
    {
    public:
        int m_X = 0;
    };
    auto reflect = [](TypeBuilder<Reserved>& b) {
        b.Field("type", &Reserved::m_X);
    };
    EXPECT_THROW(ComponentRegistry::Register<Reserved>("Reserved", reflect), std::logic_error);
    EXPECT_EQ(ComponentRegistry::Find("Reserved"), nullptr);
}
