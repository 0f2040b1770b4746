#pragma once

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
};

} // namespace engine
