#include "engine/render/RenderLayers.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace engine {

namespace {

struct Entry
{
    int Id = 0;
    int Order = 0;
    RenderLayers::Draw Call;
};

struct Layers
{
    std::vector<Entry> Entries;
    int NextId = 1;
};

Layers& GetLayers()
{
    static Layers layers;
    return layers;
}

void Insert(Entry entry)
{
    auto& entries = GetLayers().Entries;
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry.Order,
                                     [](int order, const Entry& e) { return order < e.Order; });
    entries.insert(at, std::move(entry));
}

} // namespace

int RenderLayers::Add(Draw draw, int order)
{
    const int id = GetLayers().NextId++;
    Insert(Entry{id, order, std::move(draw)});
    return id;
}

void RenderLayers::Remove(int id)
{
    auto& entries = GetLayers().Entries;
    std::erase_if(entries, [id](const Entry& e) { return e.Id == id; });
}

void RenderLayers::SetOrder(int id, int order)
{
    auto& entries = GetLayers().Entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.Id == id; });
    if (it == entries.end() || it->Order == order) {
        return;
    }
    Entry entry = std::move(*it);
    entries.erase(it);
    entry.Order = order;
    Insert(std::move(entry));
}

void RenderLayers::DrawAll(Renderer& renderer)
{
    // A copy, so a draw that adds or removes layers does not disturb this frame's walk.
    const std::vector<Entry> entries = GetLayers().Entries;
    for (const Entry& entry : entries) {
        try {
            entry.Call(renderer);
        } catch (const std::exception& error) {
            Log::Error(std::string("render layer failed: ") + error.what());
        }
    }
}

} // namespace engine
