#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingletonMono.h"
#include "game/net/DownloadDataEntity.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class AssetDownloadRoutine;

// Fetches the asset server's version file and runs the planned downloads through AssetDownloadRoutine
// workers on its own object, which lives for the whole run; it also hosts the sync's other routines. While
// files are fetched it keeps the progress line, the speed and the remaining-time estimate.
class AssetDownload : public SingletonMono<AssetDownload>
{
public:
    static constexpr const char* TypeName = "AssetDownload";
    using VersionCallback = std::function<void(std::vector<DownloadDataEntity>)>;
    // Seconds over which the speed is measured.
    static constexpr float kMeasureWindow = 2.0f;

    AssetDownload() = default;

    // Fetches the version file at `versionUrl` from the next frame on and hands its entries to
    // `onInitVersion`; a failed request is logged with the address and stops the sync.
    void InitServerVersion(std::string versionUrl, VersionCallback onInitVersion);
    // Hands the entries to the workers in turn (making the missing ones) and starts them all.
    void DownloadFiles(const std::vector<DownloadDataEntity>& list);

    std::int32_t TotalCount() const { return m_TotalCount; }
    std::int64_t TotalSize() const { return m_TotalSize; }
    bool IsDownloadOver() const { return m_IsDownloadOver; }
    // Files done over all workers, and bytes of the finished files and the ones under way.
    std::int32_t CompletedCount() const;
    std::int64_t DownloadedBytes() const;
    // "正在下载{done}/{total}" with done shown as at least 1, then the bytes done as a percentage of
    // TotalSize; empty while nothing is planned.
    const std::string& ProgressText() const { return m_ProgressText; }
    // Bytes per second and the seconds still to go, as last measured.
    float Speed() const { return m_Speed; }
    float NeedTime() const { return m_NeedTime; }
    const std::string& VersionUrl() const { return m_VersionUrl; }
    const std::vector<engine::Ref<AssetDownloadRoutine>>& Routines() const { return m_Routines; }

protected:
    void Update() override;

private:
    engine::Coroutine DownloadVersion();
    void MeasureSpeed(std::int64_t bytes);

    std::string m_VersionUrl;
    VersionCallback m_OnInitVersion;
    std::vector<engine::Ref<AssetDownloadRoutine>> m_Routines;
    std::size_t m_RoutineIndex = 0;
    std::int32_t m_TotalCount = 0;
    // Wider than one entry's size: the planned files together may pass 2 GiB.
    std::int64_t m_TotalSize = 0;
    bool m_IsDownloadOver = false;
    float m_Time = kMeasureWindow;
    float m_AlredyTime = 0.0f;
    float m_Speed = 0.0f;
    float m_NeedTime = 0.0f;
    std::string m_ProgressText;
};

} // namespace game
