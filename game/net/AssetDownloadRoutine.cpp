#include "game/net/AssetDownloadRoutine.h"

#include "game/model/UtilTools.h"
#include "game/net/DownloadMgr.h"

#include <algorithm>
#include <system_error>

namespace game {

void AssetDownloadRoutine::StartDownload()
{
    m_NeedDownloadCount = static_cast<std::int32_t>(m_List.size());
    IsStartDownload = true;
}

void AssetDownloadRoutine::Update()
{
    if (IsStartDownload) {
        IsStartDownload = false;
        StartCoroutine(DownloadData());
    }
}

engine::Coroutine AssetDownloadRoutine::DownloadData()
{
    if (m_List.empty()) {
        co_return;
    }
    DownloadMgr& manager = DownloadMgr::Instance();
    const DownloadDataEntity entry = m_List.front();
    m_CurrentDownloadData = entry;
    auto target = manager.LocalPathOf(entry.FullName);
    if (!target) {
        manager.NotifyFailed(entry.FullName + " was not fetched: its path is refused");
        co_return;
    }
    std::error_code folderError;
    std::filesystem::create_directories(target->parent_path(), folderError);
    const std::string url = DownloadMgr::JoinUrl(DownloadMgr::DownloadUrl(), entry.FullName);
    DownloadMgr::PendingRequest request = DownloadMgr::StartGet(url, entry.Size);
    DownloadMgr::StallWatch watch(url);
    while (!request.Done()) {
        co_await engine::NextFrame{};
        if (request.Done()) {
            break;
        }
        const engine::HttpProgress progress = request.Progress();
        if (watch.Note(progress.done)) {
            m_CurrentDownloadSize = progress.total > 0
                                        ? static_cast<std::int64_t>(progress.Fraction() * entry.Size)
                                        : std::min<std::int64_t>(progress.done, entry.Size);
        }
    }
    const engine::HttpResponse& response = **request.response;
    if (!response.Succeeded()) {
        manager.NotifyFailed(url + " could not be fetched: " + DownloadMgr::FailureText(response));
        co_return;
    }
    if (!KeepFile(entry, response.body)) {
        co_return;
    }
    m_DownloadSize += entry.Size;
    m_CurrentDownloadSize = 0;
    manager.ModifyLocalData(entry);
    m_List.pop_front();
    m_CurrentDownloadData.reset();
    ++m_CompleteCount;
    if (!m_List.empty()) {
        IsStartDownload = true;
    }
}

bool AssetDownloadRoutine::KeepFile(const DownloadDataEntity& entry, const std::string& bytes)
{
    DownloadMgr& manager = DownloadMgr::Instance();
    if (!DownloadMgr::Md5Matches(bytes, entry.MD5)) {
        manager.NotifyFailed(entry.FullName + " is not kept: its bytes have the MD5 " +
                             UtilTools::Md5Hex(bytes) + ", the version file says " + entry.MD5);
        return false;
    }
    auto target = manager.LocalPathOf(entry.FullName);
    std::string error;
    if (!target || !DownloadMgr::WriteFileAtomically(*target, bytes, error)) {
        manager.NotifyFailed(entry.FullName + " is not kept: " + error);
        return false;
    }
    return true;
}

} // namespace game
