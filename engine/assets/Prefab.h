#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
struct PrefabTree;
}

// A template of objects read from prefab JSON, checked and ready to instantiate. Prefabs are shared and
// immutable: load them with `Resources::LoadRequired<Prefab>("UI/Shop")`, or from text with Parse. The format
// (README.md has the full account):
//
//   {"name": "Shop", "active": true, "tag": "Untagged", "layer": 5,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "ShopView", "enabled": true, "m_Speed": 2.5, "m_Ok": {"ref": "Panel/Ok"},
//                    "m_Item": {"prefab": "UI/Item"}, "m_Clip": {"asset": "Audio/click"},
//                    "m_Names": ["a", "b"], "m_Color": "#FF8800"}],
//    "children": [{"name": "Panel", "children": [{"name": "Ok"}]},
//                 {"prefab": "UI/Button", "name": "BuyBtn", "components": [...], "children": [...],
//                  "overrides": [{"path": "Label", "components": [...]}]}]}
//
// Every key is optional and unknown keys are errors. Rotations are Euler degrees. `{"ref": path}` is an
// object (or, for a component field, that type's component on it) by a path of names below the root of the
// file it is written in; "" or "." is the root. A child with "prefab" copies that prefab in; its other keys
// change the copy's root (a component type it has gets the listed fields, another type is added, children are
// added), and "overrides" does the same for objects inside it found by path.
class Prefab
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    // Reads prefab JSON. `source` names the text in errors ("Resources/UI/Shop.json"); `path` is its resource
    // path ("UI/Shop"), empty for a prefab that is not a resource. Nested prefabs and assets it names are
    // loaded through Resources. Throws AssetError naming the source and the place.
    static std::shared_ptr<const Prefab> Parse(std::string_view text, std::string source,
                                               std::string path = {});

    Prefab(Key, std::string source, std::string path, std::unique_ptr<detail::PrefabTree> tree);
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    // The root object's name.
    const std::string& Name() const;
    const std::string& Source() const { return m_Source; }
    const std::string& Path() const { return m_Path; }
    // Objects an instance has, nested prefabs included.
    int ObjectCount() const;
    const detail::PrefabTree& Tree() const { return *m_Tree; }

private:
    std::string m_Source;
    std::string m_Path;
    std::unique_ptr<detail::PrefabTree> m_Tree;
};

} // namespace engine
