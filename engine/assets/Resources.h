#pragma once

#include "engine/assets/AssetError.h"
#include "engine/core/TypeName.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

// A resource that is not there: the message names the path asked for and the files looked for.
class ResourceError : public AssetError
{
public:
    using AssetError::AssetError;
};

// A resource file handed to a loader: the path asked for ("UI/Shop"), the file's name below the assets folder
// for messages ("Resources/UI/Shop.json") and its bytes.
struct ResourceFile
{
    std::string Path;
    std::string Source;
    std::string Bytes;
};

// What to do when a resource is missing.
enum class IfMissing
{
    ReturnNull,
    Throw
};

// Loads the program's assets by path. The assets folder holds `Resources/` (prefabs, clips, texts: loaded by
// path without extension), `Scenes/` and `Datas/`. A loader per type turns a file into an object; Prefab
// (.json), AudioClip (.wav) and TextAsset (.json, .txt) come built in and other modules add theirs with
// RegisterLoader. Loaded resources are cached by type and path until Unload or ClearCache.
//
// Which call to use: `LoadRequired` for what the game ships (a missing file is a broken package and throws
// ResourceError with the path and the files tried); `Load` where the game copes with absence (it returns
// null and logs a warning once per type and path). A file that is there but broken throws AssetError from
// both. Main thread only.
class Resources
{
public:
    template <class T> using Loader = std::function<std::shared_ptr<const T>(const ResourceFile&)>;
    using ErasedLoader = std::function<std::shared_ptr<const void>(const ResourceFile&)>;

    Resources() = delete;

    // The assets folder; resources are read from `<root>/Resources/`. Clears the cache. Until it is set,
    // paths are relative to the working directory.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    static std::filesystem::path ResourcesFolder() { return Root() / "Resources"; }
    static std::filesystem::path ScenesFolder() { return Root() / "Scenes"; }
    static std::filesystem::path DatasFolder() { return Root() / "Datas"; }

    // A file that exists only in memory, in front of the assets folder, named by its path below the assets
    // folder ("Resources/UI/Button.json", "Scenes/Main.json"); for tests and generated content. Clears the
    // cache.
    static void AddMemoryFile(std::string relativePath, std::string bytes);
    // The bytes of a file below the assets folder (memory files first); nothing when there is none. Throws
    // ResourceError naming the file when it is there but cannot be read (a folder, no permission).
    static std::optional<std::string> ReadAssetFile(std::string_view relativePath);
    // Forgets the root, the memory files and the cache (the loaders stay); for tests.
    static void Reset();

    // Sets the loader of `T` and the file extensions it reads, tried in order (".png"). Replaces an earlier
    // loader of T. A loader throws AssetError (its message naming `file.Source`) for a broken file.
    template <class T> static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader)
    {
        RegisterErased(typeid(T), TypeName(typeid(T)), std::move(extensions),
                       [loader = std::move(loader)](const ResourceFile& file) -> std::shared_ptr<const void> {
                           return loader(file);
                       });
    }

    template <class T> static std::shared_ptr<const T> Load(std::string_view path)
    {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path, IfMissing::ReturnNull));
    }
    template <class T> static std::shared_ptr<const T> LoadRequired(std::string_view path)
    {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path, IfMissing::Throw));
    }
    // Whether a file for `T` at `path` is there (cached or not), without loading it.
    template <class T> static bool Exists(std::string_view path) { return ExistsErased(typeid(T), path); }
    // Drops the cached `T` at `path`; the next Load reads the file again. Holders keep their copy.
    template <class T> static void Unload(std::string_view path) { UnloadErased(typeid(T), path); }
    static void ClearCache();

    // The same by type at run time, for asset references in prefabs. Throws std::logic_error for a type
    // without a loader.
    static std::shared_ptr<const void> LoadErased(const std::type_info& type, std::string_view path,
                                                  IfMissing missing);
    static bool ExistsErased(const std::type_info& type, std::string_view path);
    static void UnloadErased(const std::type_info& type, std::string_view path);
    static void RegisterErased(const std::type_info& type, std::string typeName,
                               std::vector<std::string> extensions, ErasedLoader loader);
    static bool HasLoader(const std::type_info& type);
    // The path a cached resource was loaded from; empty for one that is not in the cache.
    static std::string PathOf(const void* resource);
};

} // namespace engine
