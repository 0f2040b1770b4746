#pragma once

#include "engine/core/Coroutine.h"
#include "engine/net/HttpClient.h"
#include "game/core/Singleton.h"
#include "game/net/DownloadDataEntity.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Plans the development asset sync and keeps the local version file: the files shipped with the program
// are copied to the download folder ("Downloads/" in the writable data folder) once, the asset server's
// version file is compared with the local one and the missing or changed files are handed to AssetDownload.
//
// Every file it writes goes through `LocalPathOf`: a version file path that is empty, absolute, contains
// "..", or would land outside the download folder (also through a link in it) is refused with a log line
// and nothing is written for it. The download folder is the sync's own, so that no version file can name
// the store, the log or anything else the program keeps in the data folder. Files are written to a temporary
// file beside their place and renamed over it, so an interrupted write never leaves half a file.
class DownloadMgr : public Singleton<DownloadMgr>
{
public:
    using Callback = std::function<void()>;
    using FailureCallback = std::function<void(const std::string& reason)>;

    // The game's folder on the asset server.
    static constexpr const char* GameFilePath = "QZGame";
    // Seconds without progress after which a transfer is logged as timed out; it goes on.
    static constexpr float DownloadTimeOut = 20.0f;
    static constexpr int DownloadRoutineNum = 1;
    // The log line of a transfer without progress for DownloadTimeOut seconds.
    static constexpr const char* kTimeoutMessage = " Download timeout";
    // The folder of the data folder that every synchronised file lands in.
    static constexpr const char* kDownloadFolder = "Downloads";

    // The asset server's base URL, the setting `assetServer`.
    static std::string DownloadBaseUrl();
    // DownloadBaseUrl + "QZGame" (a "/" is put between them when the setting does not end with one).
    static std::string DownloadUrl();

    // The download folder (kDownloadFolder in the writable data folder), the shipped-files folder
    // ("AssetBundles/" below the assets) and the local version file, as they were when the instance was
    // made.
    const std::filesystem::path& LocaFilePath() const { return m_LocaFilePath; }
    const std::filesystem::path& StreamingAssetsPath() const { return m_StreamingAssetsPath; }
    const std::filesystem::path& LocalVersionPath() const { return m_LocalVersionPath; }
    const std::vector<DownloadDataEntity>& LocalDataList() const { return m_LocalDataList; }
    const std::vector<DownloadDataEntity>& NeedDownloadDataList() const { return m_NeedDownloadDataList; }

    // Starts the sync. `onComplete` runs once when every planned file is in place (at once for an empty
    // plan); `onFailed` runs once instead when the server's version file or a file could not be fetched or
    // a file did not match its MD5, and the sync stops there.
    void InitStreamingAssets(Callback onComplete, FailureCallback onFailed = {});
    // The server's entries arrived: plans the downloads against the local version file and hands them to
    // AssetDownload.
    void OnInitVersionCallBack(std::vector<DownloadDataEntity> serverEntries);

    // The files to fetch: without a local version file (`local` empty) every first-install entry of the
    // server; with one, the first-install entries whose path it lacks, then for each local path the server
    // entry of that path (letter case aside) when its MD5 text differs in any way, letter case included.
    static std::vector<DownloadDataEntity>
    PlanDownloads(const std::vector<DownloadDataEntity>& server,
                  const std::optional<std::vector<DownloadDataEntity>>& local);

    // A downloaded file is in place: its entry replaces the local one of the same path (letter case aside)
    // or is added, and the local version file is written again.
    void ModifyLocalData(const DownloadDataEntity& entry);

    // Where a version file path lands in the data folder, or nothing (with the reason logged) when it is
    // refused. `source` names the version file in the log line.
    std::optional<std::filesystem::path> LocalPathOf(std::string_view relativePath,
                                                     std::string_view source = "VersionFile.txt") const;
    // The same check against any folder; `reason` says why a path is refused (a part too long to take the
    // temporary suffix of a write is refused as too long).
    static std::optional<std::filesystem::path>
    ResolveBelow(const std::filesystem::path& folder, std::string_view relativePath, std::string& reason);
    // Writes `bytes` to a temporary file beside `path` ("<path>.download") and renames it over `path`,
    // making the folders above it. Whatever stands at the temporary name is unlinked first and the file is
    // made exclusively and without following links, so a link planted there never redirects the write. On
    // failure `error` names the file and the reason, the temporary file is gone and whatever was at `path`
    // stays.
    [[nodiscard]] static bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                                  std::string& error);
    // Whether the bytes hash to `md5` (hexadecimal, letter case aside).
    static bool Md5Matches(std::string_view bytes, std::string_view md5);
    // A file URL for a local path ("file:///abs/path", each part encoded).
    static std::string FileUrl(const std::filesystem::path& path);
    // `base` + "/" + the relative path with each part encoded.
    static std::string JoinUrl(std::string_view base, std::string_view relativePath);

    // The sync is over: runs OnInitComplete once (and forgets OnInitFailed).
    void NotifyComplete();
    // A part of the sync failed: logs `reason`, runs OnInitFailed once (and forgets OnInitComplete).
    void NotifyFailed(const std::string& reason);

    // Transfers of the sync go on however slow they are (DownloadTimeOut only logs); one that has not
    // ended after this many seconds is given up as failed.
    static constexpr double kTransferTimeLimit = 3600.0;

    // Watches a transfer's received bytes frame by frame and logs "<what> Download timeout" whenever
    // DownloadTimeOut seconds of real time pass without them growing.
    class StallWatch
    {
    public:
        explicit StallWatch(std::string what);
        // Notes the bytes received so far; returns whether they grew since the last note.
        bool Note(std::int64_t bytesDone);

    private:
        std::string m_What;
        float m_LastGrowth = 0.0f;
        std::int64_t m_Bytes = 0;
    };

    // The reason a finished transfer failed: the transport's error or the HTTP status.
    static std::string FailureText(const engine::HttpResponse& response);

    // A GET under way whose reply a routine waits for frame by frame.
    struct PendingRequest
    {
        engine::HttpRequestId id = 0;
        std::shared_ptr<std::optional<engine::HttpResponse>> response =
            std::make_shared<std::optional<engine::HttpResponse>>();

        bool Done() const { return response->has_value(); }
        engine::HttpProgress Progress() const { return engine::HttpClient::Current().Progress(id); }
    };
    // The largest version file taken, and the largest shipped file copied when its line gives no size.
    static constexpr std::int64_t kMaxVersionFileBytes = 4 * 1024 * 1024;
    static constexpr std::int64_t kMaxShippedFileBytes = 64 * 1024 * 1024;

    // Starts a GET of `url` whose reply may hold at most `maxBytes`; `timeoutSeconds` 0 takes the program's
    // HTTP time-out.
    static PendingRequest StartGet(std::string url, std::int64_t maxBytes,
                                   double timeoutSeconds = kTransferTimeLimit);

private:
    friend class Singleton<DownloadMgr>;
    DownloadMgr();

    engine::Coroutine ReadStreamingAssets();
    engine::Coroutine CopyStreamingAssets(std::string versionText);
    engine::Coroutine CopyStreamingFile(std::string relativePath, std::filesystem::path target,
                                        std::int64_t maxBytes);
    void InitCheckVersion();
    void SaveLocalVersion() const;
    // Drops (and logs) the server entries whose paths would be refused.
    std::vector<DownloadDataEntity> SafeEntries(std::vector<DownloadDataEntity> entries) const;

    // Declared first: the paths below are made from it.
    const std::string m_VersionFileName = "VersionFile.txt";
    std::filesystem::path m_LocaFilePath;
    std::filesystem::path m_LocalVersionPath;
    std::filesystem::path m_StreamingAssetsPath;
    std::vector<DownloadDataEntity> m_LocalDataList;
    std::vector<DownloadDataEntity> m_NeedDownloadDataList;
    Callback OnInitComplete;
    FailureCallback m_OnInitFailed;
};

} // namespace game
