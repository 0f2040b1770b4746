#pragma once

namespace engine {

// The size of the game's window (or of the headless platform's pretend screen) in pixels, for game code.
// The platform sets it; it also tells Input the height that screen coordinates are flipped against.
class Screen
{
public:
    Screen() = delete;

    static constexpr int kNeverSleep = -1;

    static int Width();
    static int Height();
    // Dots per inch; 160 (a phone's baseline density) unless the platform knows better.
    static float Dpi();
    // Seconds without input before the display may dim, or kNeverSleep; platforms without a display keep
    // the value for whoever reads it.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    // Platform side. Sizes below 1 are taken as 1.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

} // namespace engine
