#pragma once

#include <filesystem>

namespace app {

// Holds the data folder for one running game: an exclusive lock on "<folder>/mergefire.lock", taken without
// waiting and let go when the object goes or the process ends (also by a crash), so a second copy of the
// game on the same folder cannot interleave its writes with the first one's.
class DataFolderLock
{
public:
    static constexpr const char* kFileName = "mergefire.lock";

    // Throws std::runtime_error when another game holds the folder, or when the lock file cannot be made.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int m_Fd = -1;
};

} // namespace app
