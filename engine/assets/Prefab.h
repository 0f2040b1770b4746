#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
struct PrefabTree;
}

// A template of objects read from prefab JSON, checked and ready to instantiate (see Instantiate.h and
// README.md for the format). Prefabs are shared and immutable: load them with
// `Resources::LoadRequired<Prefab>("UI/Shop")`, or from text with Parse.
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
