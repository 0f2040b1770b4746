#include "engine/core/Input.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kScreenHeight = 100;

// Each test starts from a clean input state on a screen 100 pixels high.
class InputFrames : public testing::Test
{
protected:
    void SetUp() override
    {
        Input::Reset();
        Input::SetScreenHeight(kScreenHeight);
    }
    void TearDown() override { Input::Reset(); }

    static void Frame(const std::vector<InputEvent>& events = {})
    {
        for (const InputEvent& event : events) {
            Input::Queue(event);
        }
        Input::BeginFrame();
    }
};

PointerEvent Pointer(PointerAction action, glm::vec2 at, int pointerId = 0, int button = 0)
{
    PointerEvent event;
    event.Action = action;
    event.WindowPosition = at;
    event.PointerId = pointerId;
    event.Button = button;
    return event;
}

// One device whose presses the edge-state table drives: a mouse button or a key.
struct Device
{
    const char* name;
    std::function<InputEvent(bool down)> event;
    std::function<std::string()> state;
};

std::string Flags(bool down, bool held, bool up)
{
    return std::string(down ? "D" : "") + (held ? "H" : "") + (up ? "U" : "");
}

std::vector<Device> Devices()
{
    auto mouse = [](int button) {
        return Device{
            "mouse button",
            [button](bool down) {
                return InputEvent(Pointer(down ? PointerAction::Down : PointerAction::Up, {5, 5}, 0, button));
            },
            [button] {
                return Flags(Input::GetMouseButtonDown(button), Input::GetMouseButton(button),
                             Input::GetMouseButtonUp(button));
            }};
    };
    auto key = [](KeyCode code) {
        return Device{"key",
                      [code](bool down) {
                          return InputEvent(KeyEvent{down ? KeyAction::Down : KeyAction::Up, code});
                      },
                      [code] {
                          return Flags(Input::GetKeyDown(code), Input::GetKey(code), Input::GetKeyUp(code));
                      }};
    };
    return {mouse(0), mouse(1), key(KeyCode::Space), key(KeyCode::Escape)};
}

} // namespace

TEST_F(InputFrames, DownHeldAndUpLastTheRightFrames)
{
    // Each frame: what the platform queued ('D' press, 'U' release) and the state the frame reads
    // (D = went down this frame, H = held, U = went up this frame).
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> frames;
    };
    const Case cases[] = {
        {"press, hold, release", {{"D", "DH"}, {"", "H"}, {"", "H"}, {"U", "U"}, {"", ""}}},
        {"press and release in one poll", {{"DU", "DH"}, {"", "U"}, {"", ""}}},
        {"a repeated press is no new press", {{"D", "DH"}, {"D", "H"}, {"U", "U"}}},
        {"release and press again in one poll", {{"D", "DH"}, {"UD", "U"}, {"", "DH"}, {"", "H"}}},
        {"a release without a press", {{"U", ""}, {"", ""}}},
        {"two taps in one poll", {{"DUDU", "DH"}, {"", "U"}, {"", "DH"}, {"", "U"}, {"", ""}}},
    };
    for (const Device& device : Devices()) {
        for (const Case& c : cases) {
            Input::Reset();
            for (size_t f = 0; f < c.frames.size(); ++f) {
                std::vector<InputEvent> events;
                for (char press : c.frames[f].first) {
                    events.push_back(device.event(press == 'D'));
                }
                Frame(events);
                EXPECT_EQ(device.state(), c.frames[f].second)
                    << device.name << ", " << c.name << ", frame " << f;
            }
        }
    }
}

TEST_F(InputFrames, EventsThatMustWaitKeepTheirOrderForTheNextFrame)
{
    Frame({Pointer(PointerAction::Down, {1, 1}), KeyEvent{KeyAction::Down, KeyCode::A},
           Pointer(PointerAction::Up, {2, 2}), KeyEvent{KeyAction::Up, KeyCode::A}});
    EXPECT_EQ(Input::Events().size(), 2u);
    EXPECT_EQ(Input::QueuedEventCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));

    Frame();
    ASSERT_EQ(Input::Events().size(), 2u);
    EXPECT_EQ(std::get<PointerEvent>(Input::Events()[0]).Action, PointerAction::Up);
    EXPECT_EQ(std::get<KeyEvent>(Input::Events()[1]).Action, KeyAction::Up);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));

    Frame();
    EXPECT_TRUE(Input::Events().empty());
}

TEST_F(InputFrames, TouchesGoThroughTheirPhasesInScreenCoordinates)
{
    Frame({Pointer(PointerAction::Down, {10, 20})});
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.Phase, TouchPhase::Began);
    EXPECT_EQ(touch.Position, glm::vec2(10, 80));
    EXPECT_EQ(touch.WindowPosition, glm::vec2(10, 20));

    // A second finger joins; the first one rests.
    Frame({Pointer(PointerAction::Down, {50, 50}, 1)});
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Began);

    Frame({Pointer(PointerAction::Move, {14, 10}), Pointer(PointerAction::Move, {16, 0})});
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.Phase, TouchPhase::Moved);
    EXPECT_EQ(touch.DeltaPosition, glm::vec2(6, 20));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(16, 100));
    EXPECT_EQ(Input::MouseWindowPosition(), glm::vec2(16, 0));

    Frame({Pointer(PointerAction::Up, {16, 0})});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, glm::vec2(0, 0));

    Frame({Pointer(PointerAction::Up, {50, 50}, 1)});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);

    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputFrames, ALiftedTouchKeepsItsEndPointWhenTheMouseMovesOn)
{
    Frame({Pointer(PointerAction::Down, {10, 10})});
    // The release and the hover after it arrive in the same poll.
    Frame({Pointer(PointerAction::Up, {20, 20}), Pointer(PointerAction::Move, {70, 70})});
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.Phase, TouchPhase::Ended);
    EXPECT_EQ(touch.WindowPosition, glm::vec2(20, 20));
    EXPECT_EQ(touch.DeltaPosition, glm::vec2(10, -10));
    EXPECT_EQ(Input::MouseWindowPosition(), glm::vec2(70, 70));
}

TEST_F(InputFrames, OnlyTheFirstPointersMainButtonIsATouch)
{
    Frame({Pointer(PointerAction::Down, {1, 1}, 0, 1), Pointer(PointerAction::Down, {2, 2}, 3, 0)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Pointer 3 is a further finger: a touch, but no mouse button and no mouse movement.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 3);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MouseWindowPosition(), glm::vec2(1, 1));
}

TEST_F(InputFrames, ScrollAddsUpForOneFrame)
{
    PointerEvent wheel = Pointer(PointerAction::Scroll, {3, 3});
    wheel.ScrollDelta = {0, 1};
    Frame({wheel, wheel});
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 2));
    Frame();
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
}

TEST(KeyCodeNames, ReadAndWriteTheScriptNames)
{
    struct Case
    {
        const char* name;
        KeyCode key;
        int code;
    };
    const Case cases[] = {
        {"escape", KeyCode::Escape, 27},
        {"Space", KeyCode::Space, 32},
        {"RETURN", KeyCode::Return, 13},
        {"enter", KeyCode::Return, 13},
        {"w", KeyCode::W, 119},
        {"S", KeyCode::S, 115},
        {"a", KeyCode::A, 97},
        {"d", KeyCode::D, 100},
        {"7", KeyCode::Alpha7, 55},
        {"up", KeyCode::UpArrow, 273},
        {"left", KeyCode::LeftArrow, 276},
        {"f1", KeyCode::F1, 282},
        {"F11", KeyCode::F11, 292},
        {"f12", KeyCode::F12, 293},
    };
    for (const Case& c : cases) {
        auto key = KeyCodeFromName(c.name);
        ASSERT_TRUE(key.has_value()) << c.name;
        EXPECT_EQ(*key, c.key) << c.name;
        EXPECT_EQ(static_cast<int>(*key), c.code) << c.name;
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(*key)), c.key) << c.name;
    }
    for (const char* unknown : {"", "esc", "f0", "f13", "fx", "ab", "F1x", "-"}) {
        EXPECT_FALSE(KeyCodeFromName(unknown).has_value()) << unknown;
    }
}
