#include "engine/render/Texture.h"

#include <unordered_map>

namespace engine {

namespace {

struct Entry
{
    PixelBuffer Pixels;
    // Makes the pixels when they are asked for and not in memory; unset for pictures that cannot be made
    // again (edited in place, or given without a way to repaint them).
    std::function<PixelBuffer()> Paint;
    bool HasPixels = false;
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
    if (!entry.HasPixels && entry.Paint) {
        entry.Pixels = entry.Paint();
        entry.HasPixels = true;
    }
}

TextureId Add(Entry entry)
{
    auto& store = GetStore();
    const TextureId id = store.Next++;
    store.Entries.emplace(id, std::move(entry));
    return id;
}

} // namespace

TextureId TextureStore::Create(PixelBuffer pixels, TextureFilter filter)
{
    return Create(std::move(pixels), nullptr, filter);
}

TextureId TextureStore::Create(PixelBuffer pixels, std::function<PixelBuffer()> repaint, TextureFilter filter)
{
    Entry entry;
    entry.Width = pixels.Width();
    entry.Height = pixels.Height();
    entry.Pixels = std::move(pixels);
    entry.HasPixels = true;
    entry.Paint = std::move(repaint);
    entry.Filter = filter;
    return Add(std::move(entry));
}

TextureId TextureStore::CreateOnDemand(int width, int height, std::function<PixelBuffer()> paint,
                                       TextureFilter filter)
{
    Entry entry;
    entry.Width = width;
    entry.Height = height;
    entry.Paint = std::move(paint);
    entry.Filter = filter;
    return Add(std::move(entry));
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
    it->second.HasPixels = true;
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
    it->second.Paint = nullptr;
    ++it->second.Version;
    return &it->second.Pixels;
}

TextureId TextureStore::CreateRenderTarget(int width, int height)
{
    Entry entry;
    entry.Width = width;
    entry.Height = height;
    entry.RenderTarget = true;
    return Add(std::move(entry));
}

void TextureStore::Release(TextureId id)
{
    GetStore().Entries.erase(id);
}

bool TextureStore::DropPixels(TextureId id)
{
    auto& entries = GetStore().Entries;
    const auto it = entries.find(id);
    if (it == entries.end() || !it->second.HasPixels || !it->second.Paint) {
        return false;
    }
    it->second.Pixels = PixelBuffer();
    it->second.HasPixels = false;
    return true;
}

bool TextureStore::HasPixels(TextureId id)
{
    const Entry* entry = Find(id);
    return entry != nullptr && entry->HasPixels;
}

std::size_t TextureStore::PixelBytes()
{
    std::size_t bytes = 0;
    for (const auto& [id, entry] : GetStore().Entries) {
        bytes += entry.Pixels.Bytes().capacity();
    }
    return bytes;
}

bool TextureStore::Exists(TextureId id)
{
    return Find(id) != nullptr;
}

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
