#include "game/net/DownloadMgr.h"

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/system/Settings.h"
#include "game/model/IOUtil.h"
#include "game/model/UtilTools.h"
#include "game/net/AssetDownload.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".download";
// Longest version file path taken: well inside PATH_MAX once the data folder is put before it.
constexpr std::size_t kMaxRelativePath = 1024;

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether `inner` lies strictly below `outer`, comparing their parts.
bool IsBelow(const fs::path& inner, const fs::path& outer)
{
    auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end() && innerAt != inner.end();
}

// The folder without a trailing separator, so that its last part is its name.
fs::path WithoutTrailingSeparator(fs::path folder)
{
    folder = folder.lexically_normal();
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) {
        folder = folder.parent_path();
    }
    return folder;
}

std::string EncodePath(std::string_view relativePath)
{
    std::string encoded;
    while (true) {
        std::size_t slash = relativePath.find('/');
        encoded += engine::UrlEncode(relativePath.substr(0, slash));
        if (slash == std::string_view::npos) {
            return encoded;
        }
        encoded += '/';
        relativePath.remove_prefix(slash + 1);
    }
}

} // namespace

DownloadMgr::DownloadMgr()
    : m_LocaFilePath(engine::Application::PersistentDataPath().empty()
                         ? fs::path()
                         : engine::Application::PersistentDataPath() / kDownloadFolder),
      m_LocalVersionPath(m_LocaFilePath / m_VersionFileName),
      m_StreamingAssetsPath(fs::absolute(engine::Resources::Root()) / "AssetBundles" / "")
{
}

std::string DownloadMgr::DownloadBaseUrl()
{
    return engine::Settings::Current().GetString("assetServer");
}

std::string DownloadMgr::DownloadUrl()
{
    std::string base = DownloadBaseUrl();
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    return base + GameFilePath;
}

void DownloadMgr::InitStreamingAssets(Callback onComplete, FailureCallback onFailed)
{
    OnInitComplete = std::move(onComplete);
    m_OnInitFailed = std::move(onFailed);
    if (m_LocaFilePath.empty()) {
        NotifyFailed("no writable data folder is set");
        return;
    }
    std::error_code error;
    if (fs::exists(m_LocalVersionPath, error)) {
        InitCheckVersion();
        return;
    }
    AssetDownload::Instance().StartCoroutine(ReadStreamingAssets());
}

engine::Coroutine DownloadMgr::ReadStreamingAssets()
{
    PendingRequest request =
        StartGet(FileUrl(m_StreamingAssetsPath / m_VersionFileName), kMaxVersionFileBytes);
    while (!request.Done()) {
        co_await engine::NextFrame{};
    }
    const engine::HttpResponse& response = **request.response;
    // Child routines are made into named values before they are awaited: GCC destroys temporaries with
    // destructors inside a co_await expression twice.
    std::string versionText = response.Succeeded() ? response.body : std::string();
    engine::Coroutine copy = CopyStreamingAssets(std::move(versionText));
    co_await std::move(copy);
    InitCheckVersion();
}

engine::Coroutine DownloadMgr::CopyStreamingAssets(std::string versionText)
{
    if (versionText.empty()) {
        co_return;
    }
    std::string_view text = DownloadDataEntity::WithoutByteOrderMark(versionText);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        std::string relativePath(line.substr(0, line.find(' ')));
        if (relativePath.empty()) {
            continue;
        }
        if (auto target = LocalPathOf(relativePath, "the shipped VersionFile.txt")) {
            const auto entry = DownloadDataEntity::FromLine(line);
            const std::int64_t maxBytes = entry ? entry->Size : kMaxShippedFileBytes;
            engine::Coroutine copy = CopyStreamingFile(relativePath, *target, maxBytes);
            co_await std::move(copy);
        }
    }
    engine::Coroutine copyVersion =
        CopyStreamingFile(m_VersionFileName, m_LocalVersionPath, kMaxVersionFileBytes);
    co_await std::move(copyVersion);
}

engine::Coroutine DownloadMgr::CopyStreamingFile(std::string relativePath, fs::path target,
                                                 std::int64_t maxBytes)
{
    PendingRequest request = StartGet(FileUrl(m_StreamingAssetsPath / relativePath), maxBytes);
    while (!request.Done()) {
        co_await engine::NextFrame{};
    }
    const engine::HttpResponse& response = **request.response;
    if (!response.Succeeded()) {
        engine::Log::Warning("shipped file " + relativePath + " not copied: " + response.error);
        co_return;
    }
    std::string error;
    if (!WriteFileAtomically(target, response.body, error)) {
        engine::Log::Warning("shipped file " + relativePath + " not copied: " + error);
    }
}

void DownloadMgr::InitCheckVersion()
{
    AssetDownload::Instance().InitServerVersion(JoinUrl(DownloadUrl(), m_VersionFileName),
                                                [](std::vector<DownloadDataEntity> entries) {
                                                    Instance().OnInitVersionCallBack(std::move(entries));
                                                });
}

void DownloadMgr::OnInitVersionCallBack(std::vector<DownloadDataEntity> serverEntries)
{
    serverEntries = SafeEntries(std::move(serverEntries));
    std::optional<std::vector<DownloadDataEntity>> local;
    std::error_code error;
    if (fs::exists(m_LocalVersionPath, error)) {
        try {
            m_LocalDataList = DownloadDataEntity::ParseList(IOUtil::GetFileText(m_LocalVersionPath),
                                                            m_LocalVersionPath.string());
        } catch (const IOUtilError& readError) {
            NotifyFailed(std::string("the local version file cannot be read: ") + readError.what());
            return;
        }
        local = m_LocalDataList;
    }
    m_NeedDownloadDataList = PlanDownloads(serverEntries, local);
    if (m_NeedDownloadDataList.empty()) {
        NotifyComplete();
    }
    AssetDownload::Instance().DownloadFiles(m_NeedDownloadDataList);
}

std::vector<DownloadDataEntity>
DownloadMgr::PlanDownloads(const std::vector<DownloadDataEntity>& server,
                           const std::optional<std::vector<DownloadDataEntity>>& local)
{
    std::vector<const DownloadDataEntity*> plan;
    for (const DownloadDataEntity& entry : server) {
        bool inLocal =
            local && std::any_of(local->begin(), local->end(), [&](const DownloadDataEntity& known) {
                return known.FullName == entry.FullName;
            });
        if (entry.IsFristData && !inLocal) {
            plan.push_back(&entry);
        }
    }
    if (local) {
        for (const DownloadDataEntity& known : *local) {
            auto match = std::find_if(server.begin(), server.end(), [&](const DownloadDataEntity& entry) {
                return SameIgnoringCase(entry.FullName, known.FullName);
            });
            if (match != server.end() && match->MD5 != known.MD5 &&
                std::find(plan.begin(), plan.end(), &*match) == plan.end()) {
                plan.push_back(&*match);
            }
        }
    }
    std::vector<DownloadDataEntity> entries;
    entries.reserve(plan.size());
    for (const DownloadDataEntity* entry : plan) {
        entries.push_back(*entry);
    }
    return entries;
}

void DownloadMgr::ModifyLocalData(const DownloadDataEntity& entry)
{
    auto known =
        std::find_if(m_LocalDataList.begin(), m_LocalDataList.end(), [&](const DownloadDataEntity& local) {
            return SameIgnoringCase(local.FullName, entry.FullName);
        });
    if (known != m_LocalDataList.end()) {
        *known = entry;
    } else {
        m_LocalDataList.push_back(entry);
    }
    SaveLocalVersion();
}

void DownloadMgr::SaveLocalVersion() const
{
    std::string error;
    if (!WriteFileAtomically(m_LocalVersionPath, DownloadDataEntity::ToText(m_LocalDataList), error)) {
        engine::Log::Error("the local version file was not written: " + error);
    }
}

std::vector<DownloadDataEntity> DownloadMgr::SafeEntries(std::vector<DownloadDataEntity> entries) const
{
    std::erase_if(entries, [this](const DownloadDataEntity& entry) {
        return !LocalPathOf(entry.FullName, "the server's VersionFile.txt");
    });
    return entries;
}

std::optional<fs::path> DownloadMgr::LocalPathOf(std::string_view relativePath, std::string_view source) const
{
    std::string reason;
    auto path = ResolveBelow(m_LocaFilePath, relativePath, reason);
    if (path && *path == m_LocalVersionPath.lexically_normal()) {
        reason = "it names the local version file, which the sync writes itself";
        path.reset();
    }
    if (!path) {
        engine::Log::Error(std::string(source) + ": the path \"" + std::string(relativePath) +
                           "\" is refused (" + reason + "); nothing is written for it");
    }
    return path;
}

std::optional<fs::path> DownloadMgr::ResolveBelow(const fs::path& folder, std::string_view relativePath,
                                                  std::string& reason)
{
    if (folder.empty()) {
        reason = "no data folder is set";
        return std::nullopt;
    }
    if (relativePath.empty()) {
        reason = "it is empty";
        return std::nullopt;
    }
    if (relativePath.find('\\') != std::string_view::npos ||
        relativePath.find('\0') != std::string_view::npos) {
        reason = "it holds a backslash or a NUL; version files separate folders with \"/\"";
        return std::nullopt;
    }
    const fs::path relative(relativePath);
    if (relativePath.front() == '/' || relative.is_absolute() || relative.has_root_name()) {
        reason = "it is absolute";
        return std::nullopt;
    }
    // Each part leaves room for the temporary suffix a write adds to the file's name.
    const std::size_t longestPart = NAME_MAX - std::strlen(kTemporarySuffix);
    if (relativePath.size() > kMaxRelativePath ||
        std::any_of(relative.begin(), relative.end(),
                    [&](const fs::path& part) { return part.native().size() > longestPart; })) {
        reason = "the name is too long (at most " + std::to_string(longestPart) + " bytes a part and " +
                 std::to_string(kMaxRelativePath) + " in all)";
        return std::nullopt;
    }
    if (std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; })) {
        reason = "it contains \"..\"";
        return std::nullopt;
    }
    // A relative folder ("." among them) is taken from the working folder, so that its files have parts
    // below it to compare.
    std::error_code absoluteError;
    const fs::path base = WithoutTrailingSeparator(fs::absolute(folder, absoluteError));
    if (absoluteError) {
        reason = "the data folder has no absolute place: " + absoluteError.message();
        return std::nullopt;
    }
    const fs::path target = (base / relative).lexically_normal();
    if (!IsBelow(target, base) || !target.has_filename()) {
        reason = "it names no file inside the data folder";
        return std::nullopt;
    }
    std::error_code baseError;
    std::error_code targetError;
    const fs::path realBase = fs::weakly_canonical(base, baseError);
    const fs::path realTarget = fs::weakly_canonical(target, targetError);
    if (baseError || targetError || !IsBelow(realTarget, WithoutTrailingSeparator(realBase))) {
        reason = "it would land outside the data folder";
        return std::nullopt;
    }
    return target;
}

bool DownloadMgr::WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string& error)
{
    std::error_code code;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), code);
        if (code) {
            error = path.string() + ": cannot make its folder: " + code.message();
            return false;
        }
    }
    fs::path temporary = path;
    temporary += kTemporarySuffix;
    // A file or link left at the temporary name (an interrupted write, or one planted there) goes first:
    // unlinking removes a link itself, never what it points at. The new file is then made only if nothing
    // took the name meanwhile, and never through a link.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        error = temporary.string() + ": cannot remove what stands there: " + std::strerror(errno);
        return false;
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = temporary.string() + ": cannot make it: " + std::strerror(errno);
        return false;
    }
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        written = count > 0;
        done += written ? static_cast<std::size_t>(count) : 0;
    }
    written = ::close(fd) == 0 && written;
    if (!written) {
        error = temporary.string() + ": cannot write it";
        ::unlink(temporary.c_str());
        return false;
    }
    fs::rename(temporary, path, code);
    if (code) {
        error = path.string() + ": cannot put the new file in place: " + code.message();
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool DownloadMgr::Md5Matches(std::string_view bytes, std::string_view md5)
{
    return SameIgnoringCase(UtilTools::Md5Hex(bytes), md5);
}

std::string DownloadMgr::FileUrl(const fs::path& path)
{
    std::string absolute = fs::absolute(path).generic_string();
    return "file://" + EncodePath(absolute);
}

std::string DownloadMgr::JoinUrl(std::string_view base, std::string_view relativePath)
{
    return std::string(base) + "/" + EncodePath(relativePath);
}

void DownloadMgr::NotifyComplete()
{
    m_OnInitFailed = nullptr;
    if (Callback callback = std::exchange(OnInitComplete, nullptr)) {
        callback();
    }
}

void DownloadMgr::NotifyFailed(const std::string& reason)
{
    engine::Log::Error("asset sync stopped: " + reason);
    OnInitComplete = nullptr;
    if (FailureCallback callback = std::exchange(m_OnInitFailed, nullptr)) {
        callback(reason);
    }
}

DownloadMgr::StallWatch::StallWatch(std::string what)
    : m_What(std::move(what)), m_LastGrowth(engine::Time::RealtimeSinceStartup())
{
}

bool DownloadMgr::StallWatch::Note(std::int64_t bytesDone)
{
    const float now = engine::Time::RealtimeSinceStartup();
    if (bytesDone > m_Bytes) {
        m_Bytes = bytesDone;
        m_LastGrowth = now;
        return true;
    }
    if (now - m_LastGrowth >= DownloadTimeOut) {
        engine::Log::Warning(m_What + kTimeoutMessage);
        m_LastGrowth = now;
    }
    return false;
}

std::string DownloadMgr::FailureText(const engine::HttpResponse& response)
{
    // An error page may also be cut off for its size; its status says more.
    if (!response.transportOk && response.status < 400) {
        return response.error.empty() ? std::string("the transfer failed") : response.error;
    }
    return "HTTP status " + std::to_string(response.status);
}

DownloadMgr::PendingRequest DownloadMgr::StartGet(std::string url, std::int64_t maxBytes,
                                                  double timeoutSeconds)
{
    PendingRequest pending;
    engine::HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    // An empty file still needs a limit above 0, which would take the client's default.
    request.maxBodyBytes = std::max<std::int64_t>(maxBytes, 1);
    pending.id = engine::HttpClient::Current().Send(
        std::move(request),
        [response = pending.response](const engine::HttpResponse& reply) { *response = reply; });
    return pending;
}

} // namespace game
