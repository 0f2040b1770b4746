#pragma once

#include "engine/core/Component.h"
#include "game/net/DownloadDataEntity.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace game {

// One download worker of AssetDownload: fetches its queue of version entries one after the other, keeps a
// file only when its bytes match the entry's MD5, and records each finished file in the local version file.
// A failed or mismatching file stops the worker with the entry still queued and reports the sync failed.
class AssetDownloadRoutine : public engine::Component
{
public:
    AssetDownloadRoutine() = default;
    AssetDownloadRoutine(const AssetDownloadRoutine&) = delete;
    AssetDownloadRoutine& operator=(const AssetDownloadRoutine&) = delete;

    void AddDownload(DownloadDataEntity entry) { m_List.push_back(std::move(entry)); }
    // Counts the queue and starts the download routine on the next frame.
    void StartDownload();

    const std::deque<DownloadDataEntity>& List() const { return m_List; }
    const std::optional<DownloadDataEntity>& CurrentDownloadData() const { return m_CurrentDownloadData; }
    std::int32_t NeedDownloadCount() const { return m_NeedDownloadCount; }
    std::int32_t CompleteCount() const { return m_CompleteCount; }
    // Bytes of the finished files and of the file under way.
    std::int64_t DownloadSize() const { return m_DownloadSize; }
    std::int64_t CurrentDownloadSize() const { return m_CurrentDownloadSize; }

protected:
    void Update() override;

private:
    engine::Coroutine DownloadData();
    // Checks and stores the fetched bytes of the head entry; false (logged, sync reported failed) when it
    // is not kept.
    bool KeepFile(const DownloadDataEntity& entry, const std::string& bytes);

    std::deque<DownloadDataEntity> m_List;
    std::optional<DownloadDataEntity> m_CurrentDownloadData;
    std::int32_t m_NeedDownloadCount = 0;
    std::int32_t m_CompleteCount = 0;
    std::int64_t m_DownloadSize = 0;
    std::int64_t m_CurrentDownloadSize = 0;
    bool IsStartDownload = false;
};

} // namespace game
