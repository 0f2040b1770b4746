#include "engine/render/RenderLayers.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct Entry
{
    int Id = 0;
    int Order = 0;
    RenderLayers::Draw Call;
    bool Removed = false;
};

using EntryPtr = std::shared_ptr<Entry>;

struct Layers
{
    std::vector<EntryPtr> Entries;
    // The buffer DrawAll walks, kept between frames so the walk allocates nothing.
    std::vector<EntryPtr> Walk;
    bool Drawing = false;
    int NextId = 1;
};

Layers& GetLayers()
{
    static Layers layers;
    return layers;
}

void Insert(EntryPtr entry)
{
    auto& entries = GetLayers().Entries;
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry->Order,
                                     [](int order, const EntryPtr& e) { return order < e->Order; });
    entries.insert(at, std::move(entry));
}

std::vector<EntryPtr>::iterator FindEntry(std::vector<EntryPtr>& entries, int id)
{
    return std::find_if(entries.begin(), entries.end(), [id](const EntryPtr& e) { return e->Id == id; });
}

} // namespace

int RenderLayers::Add(Draw draw, int order)
{
    const int id = GetLayers().NextId++;
    auto entry = std::make_shared<Entry>();
    entry->Id = id;
    entry->Order = order;
    entry->Call = std::move(draw);
    Insert(std::move(entry));
    return id;
}

void RenderLayers::Remove(int id)
{
    auto& entries = GetLayers().Entries;
    if (const auto it = FindEntry(entries, id); it != entries.end()) {
        (*it)->Removed = true;
        entries.erase(it);
    }
}

void RenderLayers::SetOrder(int id, int order)
{
    auto& entries = GetLayers().Entries;
    const auto it = FindEntry(entries, id);
    if (it == entries.end() || (*it)->Order == order) {
        return;
    }
    EntryPtr entry = std::move(*it);
    entries.erase(it);
    entry->Order = order;
    Insert(std::move(entry));
}

void RenderLayers::DrawAll(Renderer& renderer)
{
    // A copy, so a draw that adds or removes layers does not disturb this frame's walk (a removed one is
    // skipped). A draw that draws all the layers again walks a copy of its own.
    Layers& layers = GetLayers();
    std::vector<EntryPtr> nested;
    const bool outermost = !layers.Drawing;
    std::vector<EntryPtr>& walk = outermost ? layers.Walk : nested;
    walk.assign(layers.Entries.begin(), layers.Entries.end());
    layers.Drawing = true;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const Entry& entry = *walk[i];
        if (entry.Removed) {
            continue;
        }
        try {
            entry.Call(renderer);
        } catch (const std::exception& error) {
            Log::Error(std::string("render layer failed: ") + error.what());
        }
    }
    if (outermost) {
        layers.Drawing = false;
        walk.clear();
    }
}

} // namespace engine
