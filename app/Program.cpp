#include "app/Program.h"

#include "app/ProgramPaths.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StateReport.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/showcase/ShowcaseComponents.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteStore.h"
#include "engine/system/Reachability.h"
#include "engine/system/Settings.h"
#include "game/battle/BattleBot.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/ResultComponents.h"
#include "game/board/BoardComponents.h"
#include "game/core/AppVersion.h"
#include "game/features/FeatureComponents.h"
#include "game/main/GameComponents.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/StoredValues.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/ui/UIMgr.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace app {

namespace {

void PrintError(const std::string& message)
{
    std::fprintf(stderr, "mergefire: %s\n", message.c_str());
}

bool HasTimeLeft(const engine::HeadlessPlatform& platform)
{
    return platform.FrameBudget().value_or(1) > 0;
}

bool HasTimeLeft(const engine::SdlPlatform& platform)
{
    return platform.TimeLeft();
}

} // namespace

Program::Program(ProgramOptions options) : m_Options(std::move(options)) {}

int Program::Run()
{
    int exitCode = 1;
    try {
        StartUp();
        exitCode = RunGame();
    } catch (const std::exception& error) {
        PrintError(error.what());
        engine::Log::Write(engine::LogLevel::Error, std::string("stopped: ") + error.what());
        exitCode = 1;
        m_State = WithError(m_State, error.what());
    }
    ShutDown();
    if (m_Options.State && !m_State.empty()) {
        std::printf("%s\n", m_State.c_str());
        std::fflush(stdout);
    }
    return exitCode;
}

std::string Program::WithError(const std::string& state, const std::string& error)
{
    const std::string field = "\"error\":" + engine::StateReport::Quote(error);
    const std::size_t end = state.rfind('}');
    if (end == std::string::npos) {
        return "{" + field + "}";
    }
    const bool empty = state.find_first_not_of(" \t{", 0) == end;
    return state.substr(0, end) + (empty ? "" : ",") + field + state.substr(end);
}

void Program::StartUp()
{
    m_DataDir = m_Options.DataDir ? *m_Options.DataDir : DefaultDataDir();
    std::error_code error;
    std::filesystem::create_directories(m_DataDir, error);
    if (error) {
        throw std::runtime_error("cannot make the data folder " + m_DataDir.string() + ": " +
                                 error.message() + "; choose another with --data-dir DIR");
    }
    // Before the log or the store is touched: a second game on the folder changes nothing of the first's.
    m_Lock = std::make_unique<DataFolderLock>(m_DataDir);
    engine::Application::SetPersistentDataPath(m_DataDir);
    m_AssetsDir = FindAssetsDir(m_Options.AssetsDir, ExecutableDir(), MF_SOURCE_ASSETS_DIR);
    engine::Log::OpenFile((m_DataDir / "log.txt").string());
    engine::Log::Info("mergefire " + std::string(game::AppVersion()) + ": data folder " + m_DataDir.string() +
                      ", assets " + m_AssetsDir.string());

    // Everything that can be wrong with the files the user gave is found before anything is stored.
    LoadSettings();
    if (m_Options.Script) {
        m_Script = engine::InputScript::Load(*m_Options.Script);
    }
    engine::Reachability::SetOffline(m_Options.Offline);
    engine::PlayerPrefs::Install(std::make_unique<engine::SqliteStore>(m_DataDir / "prefs.db"));
    engine::Resources::SetRoot(m_AssetsDir);
    engine::RegisterEngineComponents();
    engine::RegisterShowcaseComponents();
    game::RegisterGameComponents();
}

void Program::LoadSettings() const
{
    auto settings = std::make_unique<engine::Settings>();
    std::filesystem::path shipped = m_AssetsDir / "settings.json";
    std::error_code error;
    if (std::filesystem::exists(shipped, error)) {
        settings->MergeFile(shipped);
    } else {
        engine::Log::Warning("no settings.json in the assets folder " + m_AssetsDir.string() +
                             "; the defaults are used (pass --assets DIR for the shipped assets)");
    }
    if (auto user = UserSettingsFile(); user && std::filesystem::exists(*user, error)) {
        settings->MergeFile(*user);
    }
    if (m_Options.SettingsFile) {
        settings->MergeFile(*m_Options.SettingsFile);
    }
    settings->ApplyEnvironment();
    engine::Settings::Install(std::move(settings));
    // The development switches (`testData`, `noSdk`, `server.useTest`) hold from the first scene on.
    game::SDKMgr::LoadSettings();
}

int Program::RunGame()
{
    engine::Runtime runtime;
    if (m_Options.Headless) {
        // Nothing is heard: sounds keep their lengths for the players, not their samples.
        engine::AudioClip::SetLoading(engine::ClipSamples::LengthOnly);
        // Nor drawn: text needs the glyphs' sizes, and their pixels only if a picture is asked for.
        engine::FontLibrary::Instance().Atlas().SetPixelsOnDemand(true);
        engine::HeadlessConfig config;
        config.Fps = m_Options.Fps;
        config.Seconds = m_Options.Seconds;
        config.Width = m_Options.Width;
        config.Height = m_Options.Height;
        engine::HeadlessPlatform platform(runtime, config);
        return Drive(runtime, platform);
    }
    engine::WindowConfig config;
    config.Width = m_Options.Width;
    config.Height = m_Options.Height;
    config.Seconds = m_Options.Seconds;
    config.Screenshot = m_Options.Screenshot;
    engine::SdlPlatform platform(runtime, config);
    return Drive(runtime, platform);
}

template <class Platform> int Program::Drive(engine::Runtime& runtime, Platform& platform)
{
    if (m_Script) {
        platform.SetScript(std::move(*m_Script));
    }
    RegisterStateFields();
    if (m_Options.Bot) {
        game::BattleBot::Install(runtime);
    }

    const std::string firstScene = FirstScene();
    bool firstSceneLoaded = false;
    runtime.SceneLoaded().Add([&firstSceneLoaded, &firstScene](engine::Scene& scene, engine::LoadSceneMode) {
        firstSceneLoaded = firstSceneLoaded || scene.Name() == firstScene;
    });
#if defined(__GLIBC__)
    // Building a scene frees the last one's objects and many short-lived buffers; glibc keeps the freed
    // pages until told otherwise, and a scene load is rare enough to pay for giving them back.
    runtime.SceneLoaded().Add([](engine::Scene&, engine::LoadSceneMode) { malloc_trim(0); });
#endif
    engine::SceneLoader::Install(runtime);
    // A model that found a damaged stored value cannot load: the run stops at the end of that frame, before
    // anything else overwrites the value.
    runtime.PhaseHooks(engine::FramePhase::Render).Add([&runtime] {
        if (game::StoredValues::LoadFailure() && !runtime.HasQuit()) {
            runtime.Quit();
        }
    });
    runtime.LoadScene(firstScene);
    // The first scene is built at the end of the first frame; a run that cannot build it stops there.
    if (HasTimeLeft(platform)) {
        platform.StepFrame();
        if (!firstSceneLoaded && !runtime.HasQuit() && platform.FramesRun() > 0) {
            throw std::runtime_error("the first scene \"" + firstScene +
                                     "\" could not be built (the log says why)");
        }
    }
    platform.Run();

    // A run that ran out of time reports the state it reached; one the game quit reports what is left.
    if (!runtime.HasQuit()) {
        m_State = engine::StateReport::Text();
        runtime.Quit();
    } else {
        m_State = engine::StateReport::Text();
    }
    // The report may be what first loaded a model.
    if (const auto& failure = game::StoredValues::LoadFailure()) {
        throw std::runtime_error(*failure);
    }
    return ScriptOutcome(platform.Script());
}

const char* Program::FirstScene() const
{
    return m_Options.Showcase && !m_Options.Headless ? kShowcaseScene : kFirstScene;
}

void Program::RegisterStateFields() const
{
    using engine::StateReport;
    StateReport::SetField("scene",
                          [] { return StateReport::Quote(engine::Runtime::Current().ActiveScene().Name()); });
    RegisterPlayerFields();
    game::RegisterBoardStateFields();
    game::RegisterFeatureStateFields();
    StateReport::SetField("windows", [] {
        return StateReport::List(game::UIMgr::HasInstance() ? game::UIMgr::Instance().WindowNames()
                                                            : std::vector<std::string>());
    });
    StateReport::SetField("toasts", [] { return StateReport::List(game::SDKMgr::ShownToasts()); });
    // Game time is a sum of steps; microseconds keep the sum's rounding noise out of the report.
    StateReport::SetField("time", [] {
        return StateReport::Number(std::round(engine::Runtime::Current().GameTime() * 1e6) / 1e6);
    });
    StateReport::SetField("frame", [] { return std::to_string(engine::Runtime::Current().FrameCount()); });
    game::RegisterBattleStateFields();
    game::RegisterResultStateFields();
}

void Program::RegisterPlayerFields()
{
    using engine::StateReport;
    StateReport::SetField("gold",
                          [] { return StateReport::Quote(game::PlayerModel::Instance().Gold().ToString()); });
    StateReport::SetField("diamond", [] { return std::to_string(game::PlayerModel::Instance().Diamond()); });
    StateReport::SetField("stamina", [] { return std::to_string(game::PlayerModel::Instance().Stamina()); });
    StateReport::SetField("board", [] {
        std::string list = "[";
        for (std::int32_t id : game::WeaponModel::Instance().IdleWeaponIDs()) {
            if (list.size() > 1) {
                list += ',';
            }
            list += std::to_string(id);
        }
        return list + "]";
    });
    StateReport::SetField("currentLevel",
                          [] { return std::to_string(game::LevelModel::Instance().CurrentLevel().ID()); });
    StateReport::SetField(
        "maxWeapon", [] { return std::to_string(game::WeaponModel::Instance().GetUnlockedMaxWeapon()); });
    StateReport::SetField("currentWeapon",
                          [] { return std::to_string(game::WeaponModel::Instance().CurrentWeaponID()); });
}

int Program::ScriptOutcome(const engine::ScriptPlayer* script)
{
    if (!script) {
        return 0;
    }
    if (int pending = script->PendingActionCount(); pending > 0) {
        engine::Log::Warning("input script " + script->Script().Source() + ": " + std::to_string(pending) +
                             " action(s) come after the end of the run and were not played");
    }
    if (script->Failures().empty()) {
        return 0;
    }
    PrintError(std::to_string(script->Failures().size()) + " input script action(s) failed:");
    for (const std::string& failure : script->Failures()) {
        std::fprintf(stderr, "  %s\n", failure.c_str());
    }
    return 1;
}

void Program::ShutDown()
{
    engine::StateReport::Clear();
    // Dropping the store closes its file.
    engine::PlayerPrefs::Install(nullptr);
    engine::Log::Info("mergefire ends");
    engine::Log::CloseFile();
    m_Lock.reset();
}

} // namespace app
