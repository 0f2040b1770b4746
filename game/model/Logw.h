#pragma once

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/SingletonMono.h"

#include <concepts>
#include <cstddef>
#include <deque>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

// The diagnostic log of the game: every value given to Log goes to the engine log and, while the on-screen
// log is enabled (`isEnable`), also to a buffer of lines that is drawn over the game, beside a frame counter
// ("FPS: ") and a "Clear Log" button, on a canvas of its own that shows while `isEnable` is set; F1 turns it
// on and off. Log never creates the component; without one only the engine log gets the line.
class Logw : public SingletonMono<Logw>
{
public:
    static constexpr const char* TypeName = "Logw";
    // The oldest lines go once the buffer holds this many.
    static constexpr std::size_t kMaxLines = 500;
    // More than a full screen of lines; older ones stay in Lines() without being laid out every change.
    static constexpr std::size_t kShownLines = 80;
    // Seconds of real time over which the frame rate is averaged.
    static constexpr float kFpsInterval = 0.5f;
    // The on-screen log draws over every other canvas.
    static constexpr int kSortingOrder = 32000;
    // The key that turns the on-screen log on and off.
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::F1;

    // The game reaches it through Instance(); the public constructor is for the component registry.
    Logw() = default;

    static void Reflect(engine::TypeBuilder<Logw>& builder);

    static void Log(std::string_view value);
    template <typename T>
    requires(!std::convertible_to<const T&, std::string_view>) static void Log(const T& value)
    {
        std::ostringstream text;
        text << value;
        Log(text.view());
    }

    // The on-screen lines, oldest first.
    const std::deque<std::string>& Lines() const { return m_Lines; }
    // The lines joined by line feeds; the overlay draws the newest kShownLines of them.
    std::string Text() const;
    // What the "Clear Log" button does.
    void ClearLog();
    // Frames per second over the last measuring interval; 0 until one has passed.
    float Fps() const { return m_Fps; }

    // Whether Log also writes to the on-screen buffer.
    bool isEnable = false;

protected:
    void Update() override;

private:
    void Append(std::string_view line);
    std::string JoinLines(std::size_t first) const;
    void CountFrame();
    // Shows the on-screen log while isEnable is set (building it the first time) and brings it up to date.
    void ShowOverlay();
    void BuildOverlay();

    std::deque<std::string> m_Lines;
    bool m_LinesChanged = true;
    engine::Ref<engine::GameObject> m_Overlay;
    engine::Ref<engine::Text> m_LogText;
    engine::Ref<engine::Text> m_FpsText;
    int m_Frames = 0;
    float m_Elapsed = 0.0f;
    float m_Fps = 0.0f;
};

} // namespace game
