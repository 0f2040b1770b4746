#include "game/net/AssetDownload.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/net/AssetDownloadRoutine.h"
#include "game/net/DownloadMgr.h"

#include <algorithm>

namespace game {

void AssetDownload::InitServerVersion(std::string versionUrl, VersionCallback onInitVersion)
{
    m_VersionUrl = std::move(versionUrl);
    m_OnInitVersion = std::move(onInitVersion);
    StartCoroutine(DownloadVersion());
}

engine::Coroutine AssetDownload::DownloadVersion()
{
    co_await engine::NextFrame{};
    const std::string url = m_VersionUrl;
    // The login waits for this small file: it gets the program's HTTP time-out, not a download's hour.
    DownloadMgr::PendingRequest request = DownloadMgr::StartGet(url, DownloadMgr::kMaxVersionFileBytes, 0.0);
    DownloadMgr::StallWatch watch(url);
    while (!request.Done()) {
        co_await engine::NextFrame{};
        if (!request.Done()) {
            watch.Note(request.Progress().done);
        }
    }
    const engine::HttpResponse& response = **request.response;
    if (!response.Succeeded()) {
        DownloadMgr::Instance().NotifyFailed("the server's version file " + url +
                                             " could not be fetched: " + DownloadMgr::FailureText(response));
        co_return;
    }
    std::vector<DownloadDataEntity> entries = DownloadDataEntity::ParseList(response.body, url);
    if (m_OnInitVersion) {
        m_OnInitVersion(std::move(entries));
    }
}

void AssetDownload::DownloadFiles(const std::vector<DownloadDataEntity>& list)
{
    while (m_Routines.size() < static_cast<std::size_t>(DownloadMgr::DownloadRoutineNum)) {
        m_Routines.emplace_back(gameObject().AddComponent<AssetDownloadRoutine>());
    }
    if (!list.empty()) {
        // The counts run over the whole program: a later sync's files are over once they are all done too.
        m_IsDownloadOver = false;
    }
    for (const DownloadDataEntity& entry : list) {
        m_Routines[m_RoutineIndex % m_Routines.size()]->AddDownload(entry);
        ++m_RoutineIndex;
        ++m_TotalCount;
        m_TotalSize += entry.Size;
    }
    for (const engine::Ref<AssetDownloadRoutine>& routine : m_Routines) {
        routine->StartDownload();
    }
}

std::int32_t AssetDownload::CompletedCount() const
{
    std::int32_t count = 0;
    for (const engine::Ref<AssetDownloadRoutine>& routine : m_Routines) {
        count += routine->CompleteCount();
    }
    return count;
}

std::int64_t AssetDownload::DownloadedBytes() const
{
    std::int64_t bytes = 0;
    for (const engine::Ref<AssetDownloadRoutine>& routine : m_Routines) {
        bytes += routine->DownloadSize() + routine->CurrentDownloadSize();
    }
    return bytes;
}

void AssetDownload::Update()
{
    if (m_TotalCount <= 0 || m_IsDownloadOver) {
        return;
    }
    const std::int32_t completed = CompletedCount();
    const std::int64_t bytes = DownloadedBytes();
    MeasureSpeed(bytes);
    const std::int64_t percent =
        m_TotalSize > 0 ? std::min<std::int64_t>(100, bytes * 100 / m_TotalSize) : 100;
    m_ProgressText = "正在下载" + std::to_string(std::max(completed, 1)) + "/" +
                     std::to_string(m_TotalCount) + " " + std::to_string(percent) + "%";
    if (completed == m_TotalCount) {
        m_IsDownloadOver = true;
        DownloadMgr::Instance().NotifyComplete();
    }
}

void AssetDownload::MeasureSpeed(std::int64_t bytes)
{
    m_AlredyTime += engine::Time::UnscaledDeltaTime();
    if (m_AlredyTime < m_Time) {
        return;
    }
    m_AlredyTime = 0.0f;
    m_Speed = static_cast<float>(bytes) / m_Time;
    m_NeedTime = m_Speed > 0.0f ? static_cast<float>(m_TotalSize - bytes) / m_Speed : 0.0f;
}

} // namespace game
