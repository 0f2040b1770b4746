#pragma once

#include <filesystem>

namespace engine {

// Application state of the current runtime, for game code.
class Application
{
public:
    // Asks the loop to end after this frame: OnApplicationQuit to all, then OnDisable, then OnDestroy.
    static void Quit();
    static bool IsQuitting();
    static bool IsFocused();
    static bool IsPaused();

    // The program's writable data folder (its --data-dir), where stored settings, the log and downloaded
    // files live; empty until the program sets it at start-up. Process-wide, not per runtime.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);
};

} // namespace engine
