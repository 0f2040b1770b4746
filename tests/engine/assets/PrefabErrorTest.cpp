/*
 * Checks the text of prefab loading errors and that a failed load or instantiation leaves nothing
 * behind. Prefab JSON is registered in memory under a resource path, loaded through Resources, and
 * the AssetError that comes out is compared with a fragment of the expected message. One table
 * covers the errors found while loading. A separate test covers an error that appears only when
 * the prefab is instantiated, and the last one reloads a path whose content was replaced. The
 * table depends on that replacement too, since its cases share one path.
 */
#include "AssetTestSupport.h"
#include "engine/assets/Instantiate.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace assets_test;
using testing::HasSubstr;

namespace {

// Turns the outcome of a load into text that a matcher can check. A load that succeeds gives "(no
// error)", which matches none of the expected messages, so a missing error fails the comparison
// instead of passing unseen. Only AssetError is caught; another exception type leaves the function
// and fails the test.
std::string LoadError(const std::string& path)
{
    try {
        Resources::LoadRequired<Prefab>(path);
    } catch (const AssetError& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace

class PrefabError : public AssetTest
{
};

TEST_F(PrefabError, EachKindNamesTheFileAndThePlace)
{
    // One broken prefab and the message it must give. The label serves only the failure trace. The
    // message is a fragment, so a case may leave out the file name at the front or a long tail at
    // the end.
    struct Case
    {
        const char* what;
        std::string json;
        std::string message;
    };
    // Deliberately unfinished JSON: the children array is still open and ends in a comma. A case
    // that uses it must add the third child and then close both the array and the object. That
    // third child is why the expected place is /children/2.
    const std::string shop = R"({"name": "Shop", "children": [{"name": "A"}, {"name": "Panel"}, )";
    // Lines and columns count from 1, array places from 0. In the syntax case the second line has
    // two spaces, "active" with its quotes in columns 3 to 10, the colon in 11 and a space in 12,
    // so the brace found instead of a value is column 13. The number cases sit just outside their
    // type: 3000000000 is above 2147483647, and 1e39 is above the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"syntax", "{\"name\": \"X\",\n  \"active\": }",
         "Resources/UI/X.json: line 2, column 13: not valid JSON"},
        {"not an object", "[1]", "Resources/UI/X.json: expected an object, got an array"},
        {"unknown key", R"({"name": "X", "colour": 1})",
         "Resources/UI/X.json: /colour: unknown key 'colour'"},
        {"unknown type", R"({"components": [{"type": "Nope"}]})",
         "/components/0/type: unknown component type 'Nope'"},
        {"no type", R"({"components": [{"m_Id": 1}]})", "/components/0: a component needs its 'type'"},
        {"unknown field", R"({"children": [{"components": [{"type": "Marker", "m_Nope": 1}]}]})",
         "/children/0/components/0/m_Nope: unknown field 'm_Nope' of component 'Marker' (its fields: "
         "'m_Id')"},
        {"wrong type", R"({"components": [{"type": "Marker", "m_Id": "seven"}]})",
         "/components/0/m_Id: expected an integer from -2147483648 to 2147483647, got \"seven\""},
        {"out of range", R"({"components": [{"type": "Marker", "m_Id": 3000000000}]})",
         "/components/0/m_Id: expected an integer"},
        {"fraction", R"({"components": [{"type": "Marker", "m_Id": 2.5}]})", "got 2.5"},
        {"enum name", R"({"components": [{"type": "FieldZoo", "m_Mode": "Medium"}]})",
         "/components/0/m_Mode: \"Medium\" is not a Mode (expected one of 'Slow', 'Fast' or its number)"},
        {"enum number", R"({"components": [{"type": "FieldZoo", "m_Mode": 3}]})", "3 is not a Mode"},
        {"beyond a float", R"({"components": [{"type": "FieldZoo", "m_Float": -1e39}]})",
         "/components/0/m_Float: expected a number that fits a float, got -1e+39"},
        {"position beyond a float", R"({"transform": {"position": [0, 1e39, 0]}})",
         "/transform/position: expected an array of 3 numbers that fit a float, got an array of 3"},
        {"two transforms",
         R"({"components": [{"type": "Anchored", "m_Anchor": [1, 2]}, {"type": "Transform"}]})",
         "/components/1/type: an object has one Transform: 'Transform' cannot join its 'Anchored'"},
        {"vector size", R"({"components": [{"type": "FieldZoo", "m_V3": [1, 2]}]})",
         "/components/0/m_V3: expected an array of 3 numbers, got an array of 2"},
        {"colour", R"({"components": [{"type": "FieldZoo", "m_Color": "#GG0000"}]})",
         "/components/0/m_Color: expected a colour"},
        {"list element", R"({"components": [{"type": "FieldZoo", "m_Names": ["a", 2]}]})",
         "/components/0/m_Names/1: expected a string, got 2"},
        {"reference shape", R"({"components": [{"type": "Holder", "m_Target": "A"}]})",
         "/components/0/m_Target: expected {\"ref\": \"path\"} or null, got \"A\""},
        {"unresolved reference",
         shop + R"({"name": "C", "components": [{"type": "Holder", "m_Target": {"ref": "Panel/Ok"}}]}]})",
         "Resources/UI/X.json: /children/2/components/0/m_Target: no object at path 'Panel/Ok' below 'Shop'"},
        {"reference in a list",
         R"({"name": "R", "components": [{"type": "Holder", "m_Objects": [{"ref": ""}, {"ref": "Z"}]}]})",
         "/components/0/m_Objects/1: no object at path 'Z' below 'R'"},
        {"missing nested prefab", R"({"children": [{"prefab": "UI/Missing"}]})",
         "/children/0/prefab: no Prefab at 'UI/Missing': looked for UI/Missing.json in Resources"},
        {"missing prefab field", R"({"components": [{"type": "FieldZoo", "m_Item": {"prefab": "UI/Gone"}}]})",
         "/components/0/m_Item: no Prefab at 'UI/Gone'"},
        {"missing asset", R"({"components": [{"type": "FieldZoo", "m_Note": {"asset": "Texts/none"}}]})",
         "/components/0/m_Note: no TextAsset at 'Texts/none': looked for Texts/none.json, Texts/none.txt"},
        {"override path", R"({"children": [{"prefab": "UI/Leaf", "overrides": [{"path": "Nope"}]}]})",
         "/children/0/overrides/0/path: no object at path 'Nope' below 'Leaf'"},
        {"broken nested prefab", R"({"children": [{"name": "Holder"}, {"prefab": "UI/Bad"}]})",
         "Resources/UI/Bad.json: /layer: expected a layer number from 0 to 31, got 40 (in 'UI/Bad', used at "
         "Resources/UI/X.json: /children/1)"},
        {"cycle", R"({"children": [{"prefab": "UI/CycleB"}]})",
         "Resources/UI/CycleB.json: /children/0/prefab: prefab cycle: UI/X -> UI/CycleB -> UI/X"},
        {"self", R"({"children": [{"prefab": "UI/X"}]})",
         "Resources/UI/X.json: /children/0/prefab: prefab cycle: UI/X -> UI/X"},
    };
    // Helper prefabs that the cases refer to, so they must be in place before the loop. Leaf is
    // valid.
    AddPrefab("UI/Leaf", R"({"name": "Leaf"})");
    // Layer 40 is outside 0 to 31. The error arises in this file, yet its message must also tell
    // where the outer prefab used it.
    AddPrefab("UI/Bad", R"({"name": "Bad", "layer": 40})");
    // Points back at UI/X, so a cycle closes only for the case whose UI/X includes this prefab.
    // The error is then reported in this file, as it holds the reference that closes the circle.
    AddPrefab("UI/CycleB", R"({"children": [{"prefab": "UI/X"}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case replaces the previous content of UI/X. This works only because a failed load
        // is not cached; otherwise later cases would see the first result.
        AddPrefab("UI/X", c.json);
        EXPECT_THAT(LoadError("UI/X"), HasSubstr(c.message));
    }
}

// Makes instantiation fail halfway, after objects have been created, and checks that they are all
// gone again.
TEST_F(PrefabError, FailedInstanceLeavesNothingBehind)
{
    // Every object exists when the field is set, so a missing component shows only then.
    AddPrefab("UI/Shop", R"({"name": "Shop", "components": [{"type": "Marker"}], "children": [
        {"name": "A", "components": [{"type": "Holder", "m_Marker": {"ref": "B"}}]}, {"name": "B"}]})");
    // Loading passes because the path "B" does exist below Shop. Only the Marker on B is missing,
    // which is not noticed until Instantiate sets the field.
    auto prefab = Resources::LoadRequired<Prefab>("UI/Shop");
    GameObject& parent = GameObject::Create("Parent");
    // Counted after Parent is created, so Parent itself does not change the comparison.
    int rootsBefore = m_Test->ActiveScene().RootCount();
    try {
        Instantiate(prefab, parent.transform());
        // FAIL leaves the test at once, so the checks below run only after the expected error.
        FAIL() << "no error";
    } catch (const AssetError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("Resources/UI/Shop.json: /children/0/components/0/m_Marker: object "
                              "'B' has no Marker component"));
    }
    // A half-built copy could remain as a child of Parent or as a loose root of the scene, so both
    // places are counted.
    EXPECT_EQ(parent.transform().ChildCount(), 0);
    EXPECT_EQ(m_Test->ActiveScene().RootCount(), rootsBefore);
    EXPECT_FALSE(GameObject::Find("Shop"));
    // Shop carries a Marker itself, so a leftover copy would show here even if it were inactive
    // and missed by the search by name.
    EXPECT_TRUE(Object::FindObjectsOfType<Marker>(engine::Inactive::Include).empty());
}

TEST_F(PrefabError, BrokenFileIsNotCachedAndThrowsFromBothLoads)
{
    AddPrefab("UI/Broken", "{");
    EXPECT_THROW(Resources::Load<Prefab>("UI/Broken"), AssetError);
    // The second call must fail like the first. A remembered failure that came back as an empty
    // result would break this.
    EXPECT_THROW(Resources::LoadRequired<Prefab>("UI/Broken"), AssetError);
    // The same path with valid content must now load, which shows that the earlier failures left
    // no entry behind.
    AddPrefab("UI/Broken", R"({"name": "Fixed"})");
    EXPECT_EQ(Resources::Load<Prefab>("UI/Broken")->Name(), "Fixed");
}
