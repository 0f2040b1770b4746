/*
 * Takes an exclusive flock on a file in the data folder and keeps its descriptor open as long as
 * the object lives, since closing it releases the lock. The constructor ends with the lock held or
 * throws.
 */
#include "app/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace app {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / kFileName;
    // O_CLOEXEC keeps a program started through exec from inheriting the descriptor, and the lock
    // with it.
    m_Fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_Fd < 0) {
        throw std::runtime_error("cannot make the lock file " + path.string() + ": " + std::strerror(errno) +
                                 "; check the folder's permissions, or start with another --data-dir");
    }
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close may change errno. The destructor does not run after a throwing
        // constructor, so the descriptor is closed here.
        const int error = errno;
        ::close(m_Fd);
        m_Fd = -1;
        if (error == EWOULDBLOCK) {
            throw std::runtime_error("the game is already running on the data folder " + folder.string() +
                                     "; close it first, or start this one with another --data-dir");
        }
        throw std::runtime_error("cannot lock the data folder " + folder.string() + ": " +
                                 std::strerror(error) +
                                 "; check its permissions, or start with another --data-dir");
    }
}

DataFolderLock::~DataFolderLock()
{
    if (m_Fd >= 0) {
        ::close(m_Fd);
    }
}

} // namespace app
