#include "engine/render/Texture.h"

#include <unordered_map>

namespace engine {

namespace {

struct Entry
{
    PixelBuffer Pixels;
    // Set until the pixels are first asked for.
    std::function<PixelBuffer()> Paint;
    int Width = 0;
    int Height = 0;
    bool RenderTarget = false;
    TextureFilter Filter = TextureFilter::Linear;
    std::uint64_t Version = 1;
};

struct Store
{
    std::unordered_map<TextureId, Entry> Entries;
    TextureId Next = 1;
};

Store& GetStore()
{
    static Store store;
    return store;
}

const Entry* Find(TextureId id)
{
    auto& entries = GetStore().Entries;
    const auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second;
}

void PaintIfDue(Entry& entry)
{
    if (entry.Paint) {
        const std::function<PixelBuffer()> paint = std::move(entry.Paint);
        entry.Paint = nullptr;
        entry.Pixels = paint();
    }
}

} // namespace

TextureId TextureStore::Create(PixelBuffer pixels, TextureFilter filter)
{
    auto& store = GetStore();
    const TextureId id = store.Next++;
    Entry entry;
    entry.Width = pixels.Width();
    entry.Height = pixels.Height();
    entry.Pixels = std::move(pixels);
    entry.Filter = filter;
    store.Entries.emplace(id, std::move(entry));
    return id;
}

TextureId TextureStore::CreateOnDemand(int width, int height, std::function<PixelBuffer()> paint,
                                       TextureFilter filter)
{
    auto& store = GetStore();
    const TextureId id = store.Next++;
    Entry entry;
    entry.Width = width;
    entry.Height = height;
    entry.Paint = std::move(paint);
    entry.Filter = filter;
    store.Entries.emplace(id, std::move(entry));
    return id;
}

void TextureStore::Update(TextureId id, PixelBuffer pixels)
{
    auto& entries = GetStore().Entries;
    const auto it = entries.find(id);
    if (it == entries.end() || it->second.RenderTarget) {
        return;
    }
    it->second.Width = pixels.Width();
    it->second.Height = pixels.Height();
    it->second.Paint = nullptr;
    it->second.Pixels = std::move(pixels);
    ++it->second.Version;
}

PixelBuffer* TextureStore::EditPixels(TextureId id)
{
    auto& entries = GetStore().Entries;
    const auto it = entries.find(id);
    if (it == entries.end() || it->second.RenderTarget) {
        return nullptr;
    }
    PaintIfDue(it->second);
    ++it->second.Version;
    return &it->second.Pixels;
}

TextureId TextureStore::CreateRenderTarget(int width, int height)
{
    auto& store = GetStore();
    const TextureId id = store.Next++;
    Entry entry;
    entry.Width = width;
    entry.Height = height;
    entry.RenderTarget = true;
    store.Entries.emplace(id, std::move(entry));
    return id;
}

void TextureStore::Release(TextureId id) { GetStore().Entries.erase(id); }

bool TextureStore::Exists(TextureId id) { return Find(id) != nullptr; }

bool TextureStore::IsRenderTarget(TextureId id)
{
    const Entry* entry = Find(id);
    return entry != nullptr && entry->RenderTarget;
}

const PixelBuffer* TextureStore::Pixels(TextureId id)
{
    auto& entries = GetStore().Entries;
    const auto it = entries.find(id);
    if (it == entries.end() || it->second.RenderTarget) {
        return nullptr;
    }
    PaintIfDue(it->second);
    return &it->second.Pixels;
}

std::uint64_t TextureStore::Version(TextureId id)
{
    const Entry* entry = Find(id);
    return entry == nullptr ? 0 : entry->Version;
}

int TextureStore::Width(TextureId id)
{
    const Entry* entry = Find(id);
    return entry == nullptr ? 0 : entry->Width;
}

int TextureStore::Height(TextureId id)
{
    const Entry* entry = Find(id);
    return entry == nullptr ? 0 : entry->Height;
}

TextureFilter TextureStore::Filter(TextureId id)
{
    const Entry* entry = Find(id);
    return entry == nullptr ? TextureFilter::Linear : entry->Filter;
}

void TextureStore::Clear()
{
    GetStore().Entries.clear();
}

} // namespace engine
