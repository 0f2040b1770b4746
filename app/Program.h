#pragma once

#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "engine/platform/InputScript.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Runtime;
class ScriptPlayer;
} // namespace engine

namespace app {

// The program after its command line: start-up (data folder, log, settings, stored settings, resources,
// component registration), the run from the first scene "Startup" in the window or, with --headless, without
// one, and the end (quit sequence, store closed, the state report).
class Program
{
public:
    static constexpr const char* kFirstScene = "Startup";
    // The engine's widget and 3D showcase, which --showcase shows in the window instead of the game.
    static constexpr const char* kShowcaseScene = "Showcase";

    explicit Program(ProgramOptions options);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit code: 0, or 1 after a start-up or runtime error or a failed input script action.
    int Run();

private:
    void StartUp();
    void LoadSettings() const;
    int RunGame();
    // The run on either platform: the script, the first scene, the frames, the state at the end.
    template <class Platform> int Drive(engine::Runtime& runtime, Platform& platform);
    // "Showcase" for a window run with --showcase, else "Startup".
    const char* FirstScene() const;
    void RegisterStateFields() const;
    // The player's economy and progress: gold (decimal text), diamond, stamina, board (the twelve gun ids),
    // currentLevel, maxWeapon and currentWeapon.
    static void RegisterPlayerFields();
    // The exit code of a run that ended normally, after reporting script actions that failed or never came.
    static int ScriptOutcome(const engine::ScriptPlayer* script);
    void ShutDown();
    // The state report with the field "error" added (a report of that field alone when there is none).
    static std::string WithError(const std::string& state, const std::string& error);

    ProgramOptions m_Options;
    std::filesystem::path m_DataDir;
    std::unique_ptr<DataFolderLock> m_Lock;
    std::filesystem::path m_AssetsDir;
    std::optional<engine::InputScript> m_Script;
    std::string m_State;
};

} // namespace app
