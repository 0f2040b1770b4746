#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/system/Screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Writes one line per press, release and key change it sees in Update: "<frame> down 100,200".
class InputProbe : public Component
{
public:
    explicit InputProbe(std::vector<std::string>& lines) : m_Lines(lines) {}

protected:
    void Update() override
    {
        glm::vec2 at = Input::MousePosition();
        std::string where = std::string(" ").append(std::to_string(static_cast<int>(at.x)));
        where += ',';
        where += std::to_string(static_cast<int>(at.y));
        if (Input::GetMouseButtonDown(0)) {
            Add("down" + where);
        }
        if (Input::GetMouseButtonUp(0)) {
            Add("up" + where);
        }
        if (Input::GetKeyDown(KeyCode::Escape)) {
            Add("escape down");
        }
        if (Input::GetKeyUp(KeyCode::Escape)) {
            Add("escape up");
        }
    }

private:
    void Add(const std::string& what) { m_Lines.push_back(std::to_string(Time::FrameCount()) + " " + what); }

    std::vector<std::string>& m_Lines;
};

class QuitAtFrame : public Component
{
public:
    explicit QuitAtFrame(int frame) : m_Frame(frame) {}

protected:
    void Update() override
    {
        if (Time::FrameCount() == m_Frame) {
            Application::Quit();
        }
    }

private:
    int m_Frame = 0;
};

HeadlessConfig Config(int fps, std::optional<double> seconds)
{
    HeadlessConfig config;
    config.Fps = fps;
    config.Seconds = seconds;
    return config;
}

// Runs `script` for `seconds` at 60 fps with an InputProbe; `setUp` makes the scene's objects.
std::vector<std::string> PlayScript(const std::string& script, double seconds,
                                    const std::function<void()>& setUp = {},
                                    std::vector<std::string>* failures = nullptr)
{
    std::vector<std::string> lines;
    Runtime runtime;
    HeadlessPlatform platform(runtime, Config(60, seconds));
    platform.SetScript(InputScript::Parse(script, "test script"));
    GameObject::Create("Probe").AddComponent<InputProbe>(lines);
    if (setUp) {
        setUp();
    }
    platform.Run();
    EXPECT_TRUE(platform.Script()->Finished());
    if (failures) {
        *failures = platform.Script()->Failures();
    }
    return lines;
}

} // namespace

TEST(HeadlessPlatform, RunsFixedStepsOfGameRealAndWallTime)
{
    struct Case
    {
        int fps;
        double seconds;
        int frames;
    };
    const Case cases[] = {{60, 2.0, 120}, {50, 2.0, 100}, {30, 0.5, 15},
                          {60, 0.01, 1},  {60, 0.0, 0},   {1, 3.0, 3}};
    for (const Case& c : cases) {
        Runtime runtime;
        HeadlessConfig config = Config(c.fps, c.seconds);
        config.Width = 300;
        config.Height = 700;
        HeadlessPlatform platform(runtime, config);
        std::int64_t wallStart = runtime.WallClockService().UtcMilliseconds();

        EXPECT_EQ(platform.Run(), c.frames) << c.fps << " fps, " << c.seconds << " s";
        double elapsed = c.frames / static_cast<double>(c.fps);
        EXPECT_EQ(runtime.FrameCount(), c.frames);
        EXPECT_NEAR(runtime.GameTime(), elapsed, 1e-9);
        EXPECT_NEAR(runtime.RealtimeSinceStartup(), elapsed, 1e-9);
        EXPECT_NEAR(runtime.WallClockService().UtcMilliseconds() - wallStart, elapsed * 1000.0, 1.0);
        if (c.frames > 0) {
            EXPECT_DOUBLE_EQ(runtime.DeltaTime(), 1.0 / c.fps);
        }
        EXPECT_EQ(Graphics::Renderer().FrameCount(), c.frames);
        EXPECT_EQ(Graphics::Renderer().Width(), c.frames > 0 ? 300 : 0);
        EXPECT_EQ(Screen::Width(), 300);
        EXPECT_EQ(Screen::Height(), 700);
    }
}

TEST(HeadlessPlatform, ARunLongerThanTheFrameCounterReachesIsCappedNotWrappedAround)
{
    Runtime runtime;
    HeadlessPlatform platform(runtime, Config(60, 1e12));
    EXPECT_EQ(platform.FrameBudget(), std::numeric_limits<int>::max());
    GameObject::Create("Quitter").AddComponent<QuitAtFrame>(3);
    EXPECT_EQ(platform.Run(), 3);
}

TEST(HeadlessPlatform, StopsWhenTheGameQuitsAndRunsOnWhilePaused)
{
    {
        Runtime runtime;
        HeadlessPlatform platform(runtime, Config(60, std::nullopt));
        GameObject::Create("Quitter").AddComponent<QuitAtFrame>(10);
        EXPECT_EQ(platform.Run(), 10);
        EXPECT_TRUE(runtime.HasQuit());
    }
    {
        // A paused game still comes to the end of its run.
        Runtime runtime;
        HeadlessPlatform platform(runtime, Config(60, 1.0));
        runtime.SetTimeScale(0.0);
        EXPECT_EQ(platform.Run(), 60);
        EXPECT_EQ(runtime.GameTime(), 0.0);
        EXPECT_NEAR(runtime.UnscaledTime(), 1.0, 1e-9);
    }
}

TEST(ScriptPlayer, KeyGoesDownOnTheFrameOfItsTimeAndUpOnTheNext)
{
    // At 60 fps frame 30 is the first whose time reaches 0.5 s.
    EXPECT_THAT(PlayScript(R"([{"at": 0.5, "key": "escape"}])", 1.0),
                ElementsAre("30 escape down", "31 escape up"));
}

TEST(ScriptPlayer, TapsPointsAndObjects)
{
    // Window points are flipped to the screen's bottom-left origin (the screen is 960 high); objects
    // without a registered locator are placed by their world x and y as screen pixels.
    auto setUp = [] {
        GameObject& panel = GameObject::Create("Panel");
        GameObject& button = GameObject::Create("Button", panel.transform());
        button.transform().SetPosition({100, 200, 5});
    };
    EXPECT_THAT(PlayScript(R"([{"at": 0, "tap": [10, 60]}, {"at": 0.1, "tap": "Panel/Button"}])", 0.5, setUp),
                ElementsAre("1 down 10,900", "2 up 10,900", "6 down 100,200", "7 up 100,200"));

    ScriptPlayer::SetObjectLocator([](GameObject& object) -> std::optional<glm::vec2> {
        return object.Name() == "Button" ? std::optional<glm::vec2>(glm::vec2(7, 9)) : std::nullopt;
    });
    std::vector<std::string> failures;
    EXPECT_THAT(
        PlayScript(R"([{"at": 0, "tap": "Button"}, {"at": 0.1, "tap": "Panel"}])", 0.5, setUp, &failures),
        ElementsAre("1 down 7,9", "2 up 7,9"));
    ScriptPlayer::SetObjectLocator({});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], HasSubstr("\"Panel\" has no place on the screen"));
}

TEST(ScriptPlayer, DragPressesMovesOverSeveralFramesAndReleasesAtTheEnd)
{
    std::vector<glm::vec2> held;
    auto setUp = [&held] {
        struct Follower : Component
        {
            explicit Follower(std::vector<glm::vec2>& out) : positions(out) {}
            void Update() override
            {
                if (Input::GetMouseButton(0)) {
                    positions.push_back(Input::MouseWindowPosition());
                }
            }
            std::vector<glm::vec2>& positions;
        };
        GameObject::Create("Follower").AddComponent<Follower>(held);
    };
    EXPECT_THAT(
        PlayScript(R"([{"at": 0, "drag": [[10, 60], [110, 60]]}])", 1.0, setUp),
        ElementsAre("1 down 10,900", std::to_string(2 + ScriptPlayer::kDragMoveFrames) + " up 110,900"));
    ASSERT_EQ(held.size(), 1u + ScriptPlayer::kDragMoveFrames);
    EXPECT_EQ(held.front(), glm::vec2(10, 60));
    EXPECT_EQ(held[1], glm::vec2(20, 60));
    EXPECT_EQ(held.back(), glm::vec2(110, 60));
}

TEST(ScriptPlayer, ActionsOnMissingOrInactiveObjectsAreReportedAndDoNothing)
{
    auto setUp = [] {
        GameObject::Create("Hidden").SetActive(false);
    };
    LogCapture log;
    std::vector<std::string> failures;
    auto lines = PlayScript(R"([{"at": 0.25, "tap": "loginBtn"},
                                {"at": 0.5, "drag": [[1, 1], "Hidden"]},
                                {"at": 0.75, "key": "escape"}])",
                            1.0, setUp, &failures);
    EXPECT_THAT(lines, ElementsAre("45 escape down", "46 escape up"));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0], "input script test script: action [0] at 0.25 s (tap \"loginBtn\"): no object "
                           "\"loginBtn\" in the loaded scenes");
    EXPECT_THAT(failures[1],
                HasSubstr("action [1] at 0.5 s (drag [1, 1] -> \"Hidden\"): \"Hidden\" is inactive"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"loginBtn\""));
}
