#pragma once

#include <string>

namespace engine {

class GameObject;

// Writes a live object and its subtree as prefab JSON that Prefab::Parse reads back into the same objects:
// for tools that make prefabs, and to look at what was built. Defaults (tag "Untagged", layer 0, an active
// object, a zero position ...) are left out; every serialized field is written. References into the subtree
// are written as paths of names (a path picks the first object of a name, so siblings should differ);
// references out of it, and assets that did not come from Resources, are written as null.
class PrefabWriter
{
public:
    PrefabWriter() = delete;

    // Throws AssetError when a component of the subtree is not registered.
    static std::string Write(const GameObject& root);
};

} // namespace engine
