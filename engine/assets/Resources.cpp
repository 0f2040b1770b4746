#include "engine/assets/Resources.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/system/FileRead.h"

#include <cstdint>
#include <map>
#include <span>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

struct LoaderEntry
{
    std::string typeName;
    std::vector<std::string> extensions;
    Resources::ErasedLoader load;
};

using CacheKey = std::pair<std::type_index, std::string>;

struct State
{
    State();

    std::filesystem::path root;
    std::map<std::string, std::string, std::less<>> memoryFiles;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    // A null entry remembers a resource that was missing, so that it is reported once.
    std::map<CacheKey, std::shared_ptr<const void>> cache;
    std::unordered_map<const void*, std::string> paths;
};

std::string StemOf(std::string_view path)
{
    return std::filesystem::path(path).stem().string();
}

State::State()
{
    loaders[typeid(Prefab)] = {"Prefab", {".json"}, [](const ResourceFile& file) {
                                   return std::shared_ptr<const void>(
                                       Prefab::Parse(file.Bytes, file.Source, file.Path));
                               }};
    loaders[typeid(AudioClip)] = {
        "AudioClip", {".wav"}, [](const ResourceFile& file) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(file.Bytes.data());
            return std::shared_ptr<const void>(std::make_shared<const AudioClip>(
                AudioClip::FromWavBytes(std::span(data, file.Bytes.size()), file.Source)));
        }};
    loaders[typeid(TextAsset)] = {"TextAsset", {".json", ".txt"}, [](const ResourceFile& file) {
                                      return std::shared_ptr<const void>(
                                          std::make_shared<const TextAsset>(StemOf(file.Path), file.Bytes));
                                  }};
}

State& TheState()
{
    static State state;
    return state;
}

const LoaderEntry& LoaderOf(const std::type_info& type)
{
    State& state = TheState();
    auto found = state.loaders.find(type);
    if (found == state.loaders.end()) {
        throw std::logic_error("Resources: no loader is registered for " + TypeName(type) +
                               " (call Resources::RegisterLoader first)");
    }
    return found->second;
}

std::string MissingMessage(const LoaderEntry& loader, std::string_view path)
{
    std::string files;
    for (const std::string& extension : loader.extensions) {
        files += (files.empty() ? "" : ", ") + std::string(path) + extension;
    }
    std::filesystem::path folder = Resources::ResourcesFolder();
    std::string where =
        TheState().root.empty() ? folder.string() + " (below the working directory)" : folder.string();
    return "no " + loader.typeName + " at '" + std::string(path) + "': looked for " + files + " in " + where;
}

std::shared_ptr<const void> LoadFile(const LoaderEntry& loader, std::string_view path,
                                     const std::string& source, std::string bytes)
{
    ResourceFile file{std::string(path), source, std::move(bytes)};
    try {
        return loader.load(file);
    } catch (const AssetError&) {
        throw;
    } catch (const std::logic_error&) {
        throw;
    } catch (const std::exception& error) {
        // The loaders' own errors (a clip's) already name the file they were given.
        throw AssetError(error.what());
    }
}

} // namespace

void Resources::SetRoot(std::filesystem::path root)
{
    TheState().root = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::Root()
{
    return TheState().root;
}

void Resources::AddMemoryFile(std::string relativePath, std::string bytes)
{
    TheState().memoryFiles[std::move(relativePath)] = std::move(bytes);
    ClearCache();
}

std::optional<std::string> Resources::ReadAssetFile(std::string_view relativePath)
{
    State& state = TheState();
    if (auto found = state.memoryFiles.find(relativePath); found != state.memoryFiles.end()) {
        return found->second;
    }
    try {
        return ReadFileIfPresent(state.root / relativePath, "asset file");
    } catch (const FileReadError& error) {
        throw ResourceError(error.what());
    }
}

void Resources::Reset()
{
    State& state = TheState();
    state.root.clear();
    state.memoryFiles.clear();
    ClearCache();
}

void Resources::ClearCache()
{
    State& state = TheState();
    state.cache.clear();
    state.paths.clear();
}

std::shared_ptr<const void> Resources::LoadErased(const std::type_info& type, std::string_view path,
                                                  IfMissing missing)
{
    State& state = TheState();
    CacheKey key{type, std::string(path)};
    if (auto cached = state.cache.find(key); cached != state.cache.end()) {
        if (!cached->second && missing == IfMissing::Throw) {
            throw ResourceError(MissingMessage(LoaderOf(type), path));
        }
        return cached->second;
    }
    const LoaderEntry& loader = LoaderOf(type);
    for (const std::string& extension : loader.extensions) {
        std::string source = "Resources/" + std::string(path) + extension;
        if (std::optional<std::string> bytes = ReadAssetFile(source)) {
            std::shared_ptr<const void> resource = LoadFile(loader, path, source, std::move(*bytes));
            state.cache[key] = resource;
            state.paths[resource.get()] = std::string(path);
            return resource;
        }
    }
    std::string message = MissingMessage(loader, path);
    state.cache[key] = nullptr;
    if (missing == IfMissing::Throw) {
        throw ResourceError(message);
    }
    Log::Warning("Resources.Load: " + message);
    return nullptr;
}

bool Resources::ExistsErased(const std::type_info& type, std::string_view path)
{
    State& state = TheState();
    if (auto cached = state.cache.find(CacheKey{type, std::string(path)}); cached != state.cache.end()) {
        return cached->second != nullptr;
    }
    for (const std::string& extension : LoaderOf(type).extensions) {
        std::string source = "Resources/" + std::string(path) + extension;
        std::error_code ignored;
        if (state.memoryFiles.count(source) ||
            std::filesystem::is_regular_file(state.root / source, ignored)) {
            return true;
        }
    }
    return false;
}

void Resources::UnloadErased(const std::type_info& type, std::string_view path)
{
    State& state = TheState();
    auto found = state.cache.find(CacheKey{type, std::string(path)});
    if (found == state.cache.end()) {
        return;
    }
    state.paths.erase(found->second.get());
    state.cache.erase(found);
}

void Resources::RegisterErased(const std::type_info& type, std::string typeName,
                               std::vector<std::string> extensions, ErasedLoader loader)
{
    State& state = TheState();
    state.loaders[type] = {std::move(typeName), std::move(extensions), std::move(loader)};
    std::erase_if(state.cache, [&](const auto& entry) {
        if (entry.first.first != type) {
            return false;
        }
        state.paths.erase(entry.second.get());
        return true;
    });
}

bool Resources::HasLoader(const std::type_info& type)
{
    return TheState().loaders.count(type) != 0;
}

std::string Resources::PathOf(const void* resource)
{
    State& state = TheState();
    auto found = state.paths.find(resource);
    return found == state.paths.end() ? std::string() : found->second;
}

} // namespace engine
