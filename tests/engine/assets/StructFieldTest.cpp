#include "AssetTestSupport.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/PrefabWriter.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace assets_test;
using testing::HasSubstr;

namespace {

enum class Side
{
    Left,
    Right
};

struct Waypoint
{
    std::string Name;
    float Wait = 1.5f;
    Side Turn = Side::Left;
    Ref<GameObject> Target;

    static void Reflect(StructBuilder<Waypoint>& b)
    {
        b.Field("name", &Waypoint::Name)
            .Field("wait", &Waypoint::Wait)
            .Field("turn", &Waypoint::Turn, {{"Left", Side::Left}, {"Right", Side::Right}})
            .Field("target", &Waypoint::Target);
    }
};

struct Route
{
    int Laps = 3;
    std::vector<Waypoint> Points;

    static void Reflect(StructBuilder<Route>& b)
    {
        b.Field("laps", &Route::Laps).Field("points", &Route::Points);
    }
};

class Walker : public Component
{
public:
    static void Reflect(TypeBuilder<Walker>& b) { b.Field("m_Route", &Walker::m_Route); }

    Route m_Route;
};

class StructField : public AssetTest
{
protected:
    StructField() { ComponentRegistry::Register<Walker>("Walker"); }
};

const char* const kWalker = R"({"name": "W", "components": [{"type": "Walker", "m_Route": {"points": [
    {"name": "a", "wait": 0.25, "turn": "Right", "target": {"ref": "Flag"}},
    {"name": "b"}]}}],
  "children": [{"name": "Flag"}]})";

} // namespace

TEST_F(StructField, NestedStructsReadWithDefaultsCopyAndWriteBack)
{
    Ref<GameObject> walker = Instantiate(Prefab::Parse(kWalker, "walker.json"));
    Ref<GameObject> copy = Instantiate(walker);

    for (const Ref<GameObject>& object : {walker, copy}) {
        const Route& route = object->GetComponent<Walker>()->m_Route;
        EXPECT_EQ(route.Laps, 3);
        ASSERT_EQ(route.Points.size(), 2u);
        EXPECT_EQ(route.Points[0].Name, "a");
        EXPECT_FLOAT_EQ(route.Points[0].Wait, 0.25f);
        EXPECT_EQ(route.Points[0].Turn, Side::Right);
        // A reference inside a struct follows its object into the copy.
        EXPECT_EQ(route.Points[0].Target.Get(), &object->transform().GetChild(0).gameObject());
        EXPECT_FLOAT_EQ(route.Points[1].Wait, 1.5f);
        EXPECT_EQ(route.Points[1].Target, nullptr);
    }

    nlohmann::json written = nlohmann::json::parse(PrefabWriter::Write(*walker));
    const nlohmann::json& route = written["components"][0]["m_Route"];
    EXPECT_EQ(route["laps"], 3);
    EXPECT_EQ(route["points"][0]["turn"], "Right");
    EXPECT_EQ(route["points"][0]["target"], nlohmann::json({{"ref", "Flag"}}));
    EXPECT_EQ(route["points"][1]["target"], nullptr);
}

TEST_F(StructField, BadMembersNameTheirPlace)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Walker", "m_Route": [1]}]})",
         "x.json: /components/0/m_Route: expected an object (Route), got an array of 1"},
        {R"({"components": [{"type": "Walker", "m_Route": {"points": [{"wiat": 1}]}}]})",
         "x.json: /components/0/m_Route/points/0/wiat: unknown key 'wiat' of Waypoint (its keys: 'name', "
         "'wait', 'turn', 'target')"},
        {R"({"components": [{"type": "Walker", "m_Route": {"points": [{"turn": "Up"}]}}]})",
         "/m_Route/points/0/turn: \"Up\" is not a Side"},
    };
    for (const Case& each : cases) {
        try {
            Prefab::Parse(each.json, "x.json");
            ADD_FAILURE() << "no error for " << each.json;
        } catch (const AssetError& error) {
            EXPECT_THAT(error.what(), HasSubstr(each.message));
        }
    }
}
