#include "engine/assets/Prefab.h"

#include "engine/assets/PrefabTree.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

std::shared_ptr<const Prefab> Prefab::Parse(std::string_view text, std::string source, std::string path)
{
    auto shared = std::make_shared<const std::string>(source);
    std::unique_ptr<detail::PrefabTree> tree =
        detail::CompileTree(text, shared, path, detail::TreeShape::Prefab);
    return std::make_shared<const Prefab>(Key{}, std::move(source), std::move(path), std::move(tree));
}

Prefab::Prefab(Key, std::string source, std::string path, std::unique_ptr<detail::PrefabTree> tree)
    : m_Source(std::move(source)), m_Path(std::move(path)), m_Tree(std::move(tree))
{
}

Prefab::~Prefab() = default;

const std::string& Prefab::Name() const
{
    return m_Tree->Nodes.front().Name;
}

int Prefab::ObjectCount() const
{
    return static_cast<int>(m_Tree->Nodes.size());
}

FieldValue FieldTraits<std::shared_ptr<const Prefab>>::Write(const std::shared_ptr<const Prefab>& prefab)
{
    return prefab ? FieldValue(PrefabLink{prefab->Path(), prefab}) : FieldValue();
}

} // namespace engine
