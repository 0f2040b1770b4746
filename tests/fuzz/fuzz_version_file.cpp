// The asset version file: any text gives entries that write back to a text that reads as the same entries,
// a plan against any local list, and paths the data folder check either places inside the folder or refuses.
#include "FuzzSupport.h"
#include "game/net/DownloadDataEntity.h"
#include "game/net/DownloadMgr.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    const auto [serverText, localText] = fuzz::SplitAt(fuzz::Text(data, size), '\x01');
    const auto server = game::DownloadDataEntity::ParseList(serverText, "server");
    const auto local = game::DownloadDataEntity::ParseList(localText, "local");
    if (game::DownloadDataEntity::ParseList(game::DownloadDataEntity::ToText(server)) != server) {
        std::abort();
    }
    (void)game::DownloadMgr::PlanDownloads(server, std::nullopt);
    (void)game::DownloadMgr::PlanDownloads(server, local);
    static const std::filesystem::path kFolder =
        std::filesystem::temp_directory_path() / "mergefire-fuzz-none";
    for (const auto& entry : server) {
        std::string reason;
        const auto path = game::DownloadMgr::ResolveBelow(kFolder, entry.FullName, reason);
        if (path && path->lexically_normal().string().rfind(kFolder.string() + "/", 0) != 0) {
            std::abort();
        }
        (void)game::DownloadMgr::JoinUrl("http://host/QZGame", entry.FullName);
    }
    return 0;
}
