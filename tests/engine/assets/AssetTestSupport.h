/*
 * Shared ground for the asset tests: components with reflected fields of many kinds, a resource
 * type with its loader, and a fixture that registers them on a test runtime with Resources
 * emptied. Prefab JSON can be put in memory through the fixture, and the components' public
 * members then show what was loaded. Marker and Holder also record their state in Awake, which
 * tells whether fields and references were filled before it ran.
 */
#pragma once

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace assets_test {

// The values leave a gap, so a mode mixed up with its place in the name table shows: Fast is 5,
// not 1.
enum class Mode
{
    Slow = 0,
    Fast = 5
};

// Reflected below without a table of names, and with a 16-bit underlying type in place of int.
enum class Plain : std::int16_t
{
    A,
    B
};

// A component with an id, that notes what it saw when it woke.
class Marker : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<Marker>& b) { b.Field("m_Id", &Marker::m_Id); }

    int m_Id = 0;
    // Stays -1 until Awake runs. With m_Id 7 in a prefab it ends at 7 if fields are filled before
    // Awake, and at 0 if they are filled after.
    int m_IdAtAwake = -1;
    bool m_Awoken = false;

protected:
    void Awake() override
    {
        m_Awoken = true;
        m_IdAtAwake = m_Id;
    }
};

// A component with references to other objects.
class Holder : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<Holder>& b)
    {
        b.Field("m_Target", &Holder::m_Target)
            .Field("m_Marker", &Holder::m_Marker)
            .Field("m_Objects", &Holder::m_Objects)
            .Field("m_Markers", &Holder::m_Markers);
    }

    engine::Ref<engine::GameObject> m_Target;
    engine::Ref<Marker> m_Marker;
    std::vector<engine::Ref<engine::GameObject>> m_Objects;
    std::vector<engine::Ref<Marker>> m_Markers;
    // Kept out of Reflect, as it is something observed and not input from a prefab.
    bool m_TargetSetAtAwake = false;

protected:
    void Awake() override { m_TargetSetAtAwake = static_cast<bool>(m_Target); }
};

// A loaded resource type of the tests' own, read by a loader they register.
struct Blob
{
    std::string Bytes;
};

// A component with a field of every kind, the private ones reached through Reflect.
class FieldZoo : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<FieldZoo>& b)
    {
        b.Field("m_Bool", &FieldZoo::m_Bool)
            .Field("m_Int", &FieldZoo::m_Int)
            .Field("m_Long", &FieldZoo::m_Long)
            .Field("m_Float", &FieldZoo::m_Float)
            .Field("m_Double", &FieldZoo::m_Double)
            .Field("m_Text", &FieldZoo::m_Text)
            .Field("m_Mode", &FieldZoo::m_Mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}})
            .Field("m_Plain", &FieldZoo::m_Plain)
            .Field("m_V2", &FieldZoo::m_V2)
            .Field("m_V3", &FieldZoo::m_V3)
            .Field("m_V4", &FieldZoo::m_V4)
            .Field("m_Rotation", &FieldZoo::m_Rotation)
            .Field("m_Color", &FieldZoo::m_Color)
            .Field("m_Object", &FieldZoo::m_Object)
            .Field("m_Marker", &FieldZoo::m_Marker)
            .Field("m_Item", &FieldZoo::m_Item)
            .Field("m_Note", &FieldZoo::m_Note)
            .Field("m_Blob", &FieldZoo::m_Blob)
            .Field("m_Names", &FieldZoo::m_Names)
            .Field("m_Modes", &FieldZoo::m_Modes, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}})
            .Field("m_Points", &FieldZoo::m_Points)
            .Field("m_Flags", &FieldZoo::m_Flags)
            .Property("m_Speed", &FieldZoo::Speed, &FieldZoo::SetSpeed);
    }

    float Speed() const { return m_Speed; }
    // Counts its calls, so a test can tell a value set through the property from one written
    // straight to the member.
    void SetSpeed(float speed)
    {
        m_Speed = speed;
        ++m_SpeedSets;
    }

    bool m_Bool = false;
    std::int32_t m_Int = 0;
    // 64 bits hold whole numbers that a double cannot: 9007199254740993 would come back as
    // 9007199254740992 if it passed through one.
    std::int64_t m_Long = 0;
    float m_Float = 0.0f;
    double m_Double = 0.0;
    std::string m_Text;
    Mode m_Mode = Mode::Slow;
    Plain m_Plain = Plain::A;
    glm::vec2 m_V2{0.0f};
    glm::vec3 m_V3{0.0f};
    glm::vec4 m_V4{0.0f};
    // glm takes w first here, so this is the identity rotation.
    glm::quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color m_Color;
    engine::Ref<engine::GameObject> m_Object;
    engine::Ref<Marker> m_Marker;
    std::shared_ptr<const engine::Prefab> m_Item;
    std::shared_ptr<const engine::TextAsset> m_Note;
    std::shared_ptr<const Blob> m_Blob;
    std::vector<std::string> m_Names;
    std::vector<Mode> m_Modes;
    std::vector<glm::vec3> m_Points;
    // A vector of bool packs its items and hands out proxies, so there is no bool& to an item as
    // there is a reference in the other lists.
    std::vector<bool> m_Flags;
    int m_SpeedSets = 0;

private:
    float m_Speed = 0.0f;
};

// A Transform of the tests' own, as the UI's rect transform is one.
class Anchored : public engine::Transform
{
public:
    static void Reflect(engine::TypeBuilder<Anchored>& b) { b.Field("m_Anchor", &Anchored::m_Anchor); }

    glm::vec2 m_Anchor{0.0f};
};

// A component the registry does not know.
class Unregistered : public engine::Component
{
};

// Runs again for each test that uses AssetTest, since GoogleTest builds a new fixture every time,
// so registering the same names repeatedly has to work. It is inline so that several sources can
// include this header.
inline void RegisterTestComponents()
{
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<Marker>("Marker");
    engine::ComponentRegistry::Register<Holder>("Holder");
    engine::ComponentRegistry::Register<FieldZoo>("FieldZoo");
    engine::ComponentRegistry::Register<Anchored>("Anchored");
    engine::Resources::RegisterLoader<Blob>({".blob"}, [](const engine::ResourceFile& file) {
        return std::make_shared<const Blob>(Blob{file.Bytes});
    });
}

// A fresh assets folder, removed with everything in it at the end.
using TempAssets = testing_support::TempFolder;

// A runtime, the test components registered and Resources emptied before and after.
class AssetTest : public ::testing::Test
{
protected:
    AssetTest()
    {
        // m_Test is constructed before this body and destroyed after the destructor's, so the
        // runtime is there for both calls to Reset. Registration follows Reset, so the Blob loader
        // is in place whatever Reset clears.
        engine::Resources::Reset();
        RegisterTestComponents();
    }
    ~AssetTest() override { engine::Resources::Reset(); }

    // Puts a prefab file in memory as Resources/<path>.json.
    static void AddPrefab(const std::string& path, const std::string& json)
    {
        // UI/Bar becomes Resources/UI/Bar.json; a path given with its extension would end in
        // .json.json.
        engine::Resources::AddMemoryFile("Resources/" + path + ".json", json);
    }

    static std::vector<std::string> RootNames(const engine::Scene& scene)
    {
        std::vector<std::string> names;
        for (const auto& root : scene.GetRootGameObjects()) {
            names.push_back(root->Name());
        }
        return names;
    }

    testing_support::TestRuntime m_Test;
};

} // namespace assets_test
