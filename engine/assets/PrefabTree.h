#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/FieldValue.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

namespace detail {

// A field value read from a file, with the place it came from for messages.
struct FieldSetting
{
    const FieldInfo* Field = nullptr;
    FieldValue Value;
    std::shared_ptr<const std::string> Source;
    std::string Pointer;
};

struct ComponentPlan
{
    const ComponentType* Type = nullptr;
    bool Enabled = true;
    std::vector<FieldSetting> Fields;
    std::shared_ptr<const std::string> Source;
    std::string Pointer;
};

// One object of a compiled prefab or scene. Nested prefabs are copied in, so a tree stands alone.
struct NodePlan
{
    std::string Name = "GameObject";
    // The index of the parent node; -1 for a root.
    int Parent = -1;
    bool Active = true;
    std::string Tag = "Untagged";
    int Layer = 0;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
    std::vector<ComponentPlan> Components;
};

// A prefab (one root, node 0) or a scene (any number of roots) ready to be built: nodes come after their
// parent and in sibling order; references between objects are node indices.
struct PrefabTree
{
    std::vector<NodePlan> Nodes;
};

enum class TreeShape
{
    Prefab,
    Scene
};

// Reads prefab JSON (one object) or scene JSON ({"objects": [...]}) into a tree: checks every key, component
// type, field and value, loads nested prefabs and assets, and resolves references by path. `source` names the
// text in errors; `path` is the prefab's resource path when it has one (for cycles). Throws AssetError.
std::unique_ptr<PrefabTree> CompileTree(std::string_view text, std::shared_ptr<const std::string> source,
                                        const std::string& path, TreeShape shape);

// Makes the objects of `tree` under `parent` (nullptr: as roots of the scene that new objects go to),
// inactive until every field is set, then gives each root its own active flag. Returns the roots. Throws
// AssetError; then nothing of it is left.
std::vector<Ref<GameObject>> BuildTree(const PrefabTree& tree, Transform* parent);

// The place of an error in a file: "file: /pointer: " or "file: " for the whole document.
std::string Where(const std::string& source, std::string_view pointer);

} // namespace detail

} // namespace engine
