#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

namespace engine {

namespace {

std::unique_ptr<KeyValueStore>& Current()
{
    static std::unique_ptr<KeyValueStore> s_Store;
    return s_Store;
}

} // namespace

std::unique_ptr<KeyValueStore> PlayerPrefs::Install(std::unique_ptr<KeyValueStore> store)
{
    std::swap(Current(), store);
    return store;
}

KeyValueStore& PlayerPrefs::Store()
{
    std::unique_ptr<KeyValueStore>& current = Current();
    if (!current) {
        Log::Warning("PlayerPrefs: no store is installed; settings are kept in memory and lost at exit (call "
                     "PlayerPrefs::Install with a store at start-up)");
        current = std::make_unique<MemoryStore>();
    }
    return *current;
}

} // namespace engine
