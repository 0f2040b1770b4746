#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/core/EventArgs.h"
#include "game/core/WatchVideoHook.h"
#include "game/model/TaskModel.h"
#include "game/model/UserModel.h"
#include "game/sdk/SdkTestSupport.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using game::SDKMgr;
using sdk_testing::SdkWorld;
using Lines = std::vector<std::string>;
using Tracked = std::vector<std::pair<std::string, std::string>>;

namespace {

constexpr const char* kTokens = R"({"tokens": {"reward_energy": "ab12cd", "reward_bad": "NOT-A-TOKEN"}})";
constexpr const char* kUnavailable = "Video unavailable. Please try again later.";

// What the callers and the facade's own steps did, in one order: "wait 1", "close", "suss",
// "video <placement> <type> <rewarded>", "interstitial <placement> <type>"; a missing placement is "-".
class Journal
{
public:
    Journal()
        : m_Close(SDKMgr::WatchVideoClose(), [this] { Add("close"); }),
          m_Suss(SDKMgr::WatchVideoSuss(), [this] { Add("suss"); })
    {
        game::Dispatcher::Instance().AddObserver(
            Owner(), game::EventName::UI_ShowOrHideWait, [this](game::EventPayload* payload) {
                const int value = game::PayloadCast<game::Dispatcher::Param>(payload).intValue;
                Add("wait " + std::to_string(value));
            });
    }
    ~Journal() { game::Dispatcher::Instance().RemoveObserver(Owner(), game::EventName::UI_ShowOrHideWait); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    SDKMgr::SDKRewardedVideoAdCallbackDelegate Video(const std::string& who = "video")
    {
        return [this, who](const std::optional<std::string>& placement, int32_t type, bool rewarded) {
            Add(who + " " + placement.value_or("-") + " " + std::to_string(type) +
                (rewarded ? " true" : " false"));
        };
    }
    SDKMgr::SDKInterstitalAdCallbackDelegate Interstitial()
    {
        return [this](const std::optional<std::string>& placement, int32_t type) {
            Add("interstitial " + placement.value_or("-") + " " + std::to_string(type));
        };
    }

    Lines Take() { return std::exchange(m_Lines, {}); }

private:
    game::ObserverOwner Owner() const { return game::ObserverOwner(this); }
    void Add(std::string line) { m_Lines.push_back(std::move(line)); }

    Lines m_Lines;
    game::WatchVideoHook m_Close;
    game::WatchVideoHook m_Suss;
};

} // namespace

TEST(SDKMgrVideo, TracksTheFirstRequestAndThenOnlyRequestsMoreThanFiveSecondsAfterTheLastTracked)
{
    SdkWorld world(SdkWorld::Platform::Phone, kTokens);
    const auto& tracked = world.Phone().Recorded().Tracked;

    SDKMgr::ShowRewardedVideo("reward_energy", nullptr);
    EXPECT_EQ(tracked, (Tracked{{"reward_energy", ""}, {"reward_energy", "ab12cd"}}));

    world.Test().RunFor(5.0, 0.5); // exactly 5 s later: shown, not tracked, the mark stays
    SDKMgr::ShowRewardedVideo("reward_energy", nullptr);
    EXPECT_EQ(tracked.size(), 2u);
    EXPECT_EQ(world.Phone().Recorded().Videos.size(), 2u);

    world.Test().RunFor(0.5, 0.5);
    SDKMgr::ShowRewardedVideo("reward_luckybox", nullptr); // no token: tracked once
    SDKMgr::ShowRewardedVideo("reward_bad", nullptr);      // within 5 s of the last tracked one
    world.Test().RunFor(5.5, 0.5);
    SDKMgr::ShowRewardedVideo("reward_bad", nullptr); // a malformed token setting counts as none
    EXPECT_EQ(tracked, (Tracked{{"reward_energy", ""},
                                {"reward_energy", "ab12cd"},
                                {"reward_luckybox", ""},
                                {"reward_bad", ""}}));
}

TEST(SDKMgrVideo, OnTheDesktopAVideoIsRewardedAtOnceAndTheWatchListsRunBeforeTheCaller)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    Journal journal;
    SDKMgr::ShowRewardedVideo("reward_energy", journal.Video());
    EXPECT_EQ(journal.Take(), (Lines{"wait 1", "wait 0", "close", "suss", "video reward_energy 3 true"}));
    EXPECT_TRUE(SDKMgr::ShownToasts().empty());
}

TEST(SDKMgrVideo, PhoneAnswersHideTheWaitFirstAndCarryNoPlacement)
{
    struct Case
    {
        const char* name;
        void (game::ScriptedBridge::*event)();
        Lines expected;
        bool toast;
    };
    const Case cases[] = {
        {"started", &game::ScriptedBridge::VideoStarted, {"wait 0", "video - 1 false"}, false},
        {"rewarded",
         &game::ScriptedBridge::VideoRewarded,
         {"wait 0", "close", "suss", "video - 3 true"},
         false},
        {"failed", &game::ScriptedBridge::VideoFailed, {"wait 0", "video - 2 false"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SdkWorld world;
        Journal journal;
        SDKMgr::ShowRewardedVideo("reward_victory", journal.Video());
        EXPECT_EQ(journal.Take(), Lines{"wait 1"});
        EXPECT_EQ(world.Phone().Recorded().Videos, Lines{"reward_victory"});
        (world.Phone().*c.event)();
        EXPECT_EQ(journal.Take(), c.expected);
        EXPECT_EQ(SDKMgr::ShownToasts(), c.toast ? Lines{kUnavailable} : Lines{});
        EXPECT_EQ(world.Phone().Recorded().Toasts, SDKMgr::ShownToasts()); // the phone shows the toast
    }
}

TEST(SDKMgrVideo, NoVideoOnThePhoneAnswersTypeTwoWithThePlacementAndAToast)
{
    SdkWorld world;
    world.Phone().videoAvailable = false;
    Journal journal;
    SDKMgr::ShowRewardedVideo("reward_energy", journal.Video());
    EXPECT_EQ(journal.Take(), (Lines{"wait 1", "wait 0", "video reward_energy 2 false"}));
    EXPECT_EQ(SDKMgr::ShownToasts(), Lines{kUnavailable});
}

TEST(SDKMgrVideo, ANewRequestReplacesThePendingCaller)
{
    SdkWorld world;
    Journal journal;
    SDKMgr::ShowRewardedVideo("reward_energy", journal.Video("first"));
    SDKMgr::ShowRewardedVideo("reward_victory", journal.Video("second"));
    journal.Take();
    world.Phone().VideoRewarded();
    EXPECT_EQ(journal.Take(), (Lines{"wait 0", "close", "suss", "second - 3 true"}));
}

TEST(SDKMgrVideo, ARepeatedRewardedAnswerPaysOnceAndTheNextRequestPaysAgain)
{
    SdkWorld world;
    Journal journal;
    SDKMgr::ShowRewardedVideo("reward_energy", journal.Video());
    journal.Take();
    world.Phone().VideoRewarded();
    world.Phone().VideoRewarded();
    EXPECT_EQ(journal.Take(), (Lines{"wait 0", "close", "suss", "video - 3 true", "wait 0"}));
    SDKMgr::ShowRewardedVideo("reward_energy", journal.Video());
    journal.Take();
    world.Phone().VideoRewarded();
    EXPECT_EQ(journal.Take(), (Lines{"wait 0", "close", "suss", "video - 3 true"}));
}

TEST(SDKMgrVideo, ARewardedVideoStampsTheUserModelAndCountsForTheDailyVideoTask)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    // Day one's first task counts watched videos.
    engine::Resources::AddMemoryFile(
        "Datas/TaskConfig.txt",
        "[0]\nID=0\nTaskDes=\"watch\"\nTaskAdOrNo=1\nTaskType=2\nCompletedNum=3\n"
        "RewardType=1\nRewardNum=5\n[1]\nID=1\nTaskDes=\"a\"\nTaskAdOrNo=0\nTaskType=0\n"
        "CompletedNum=3\nRewardType=1\nRewardNum=5\n[2]\nID=2\nTaskDes=\"b\"\n"
        "TaskAdOrNo=0\nTaskType=1\nCompletedNum=3\nRewardType=1\nRewardNum=5\n");
    game::UserModel& user = game::UserModel::Instance();
    game::TaskModel& tasks = game::TaskModel::Instance();
    world.Test().RunFor(3.0, 0.5);

    SDKMgr::ShowRewardedVideo("reward_energy", nullptr);
    SDKMgr::ShowRewardedVideo("reward_energy", nullptr);
    EXPECT_EQ(user.VideoNum(), 2);
    EXPECT_FLOAT_EQ(user.LastVideoAdTime, 3.0f);
    EXPECT_EQ(tasks.ListTask().at(0).CurCompeletedNum(), 2);
}

TEST(SDKMgrInterstitial, OnTheDesktopItIsShownAtOnceAndStampsTheUserModel)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    world.Test().RunFor(2.0, 0.5);
    Journal journal;
    SDKMgr::ShowInterstital("interstitial_gameover", journal.Interstitial());
    EXPECT_EQ(journal.Take(), (Lines{"wait 1", "wait 0", "interstitial interstitial_gameover 3"}));
    EXPECT_FLOAT_EQ(game::UserModel::Instance().LastShowNextAdTime, 2.0f);
}

TEST(SDKMgrInterstitial, OnThePhoneItIsShownWhenReadyAndAFailureLoadsAnother)
{
    SdkWorld world;
    world.Test().RunFor(2.0, 0.5);
    game::ScriptedBridge& phone = world.Phone();
    game::UserModel& user = game::UserModel::Instance();
    Journal journal;

    SDKMgr::ShowInterstital("interstitial_gameover", journal.Interstitial()); // none ready yet
    EXPECT_EQ(journal.Take(), (Lines{"wait 1", "wait 0", "interstitial interstitial_gameover 2"}));
    EXPECT_EQ(phone.Recorded().Loads, std::vector<bool>{false});
    EXPECT_EQ(phone.Recorded().Tracked, (Tracked{{"interstitial_gameover", ""}}));
    EXPECT_FLOAT_EQ(user.LastShowNextAdTime, 0.0f);

    phone.InterstitialReady();
    SDKMgr::ShowInterstital("interstitial_homepage", journal.Interstitial());
    EXPECT_EQ(phone.Recorded().Interstitials, Lines{"interstitial_homepage"});
    phone.InterstitialShown();
    EXPECT_EQ(journal.Take(), (Lines{"wait 1", "wait 0", "interstitial - 3"}));
    EXPECT_FLOAT_EQ(user.LastShowNextAdTime, 2.0f);

    world.Test().RunFor(1.0, 0.5);
    SDKMgr::ShowInterstital("interstitial_homepage", journal.Interstitial());
    phone.InterstitialFailed();
    EXPECT_EQ(journal.Take(), (Lines{"wait 1", "wait 0", "interstitial - 2"}));
    EXPECT_EQ(phone.Recorded().Loads, (std::vector<bool>{false, false}));
    EXPECT_FLOAT_EQ(user.LastShowNextAdTime, 2.0f);
}

TEST(SDKMgrSwitches, SettingsSetTheSwitchesAndNoSdkAnswersAdsWithoutThePhone)
{
    SdkWorld world(SdkWorld::Platform::Phone,
                   R"({"noSdk": true, "testData": true, "server": {"useTest": true}})");
    SDKMgr::LoadSettings();
    EXPECT_TRUE(SDKMgr::noSdk);
    EXPECT_TRUE(SDKMgr::testData);
    EXPECT_TRUE(SDKMgr::test);

    Journal journal;
    SDKMgr::ShowRewardedVideo("reward_energy", journal.Video());
    SDKMgr::ShowInterstital("interstitial_gameover", journal.Interstitial());
    SDKMgr::ShowToast("Not enough coins.");
    SDKMgr::Vibrate({10, 20}, {255, 0}, -1);
    EXPECT_EQ(journal.Take(), (Lines{"wait 1", "wait 0", "close", "suss", "video reward_energy 3 true",
                                     "wait 1", "wait 0", "interstitial interstitial_gameover 3"}));
    const game::ScriptedBridge::Calls& calls = world.Phone().Recorded();
    EXPECT_TRUE(calls.Tracked.empty());
    EXPECT_TRUE(calls.Videos.empty());
    EXPECT_TRUE(calls.Toasts.empty());
    EXPECT_EQ(calls.Vibrate, 0);
    EXPECT_EQ(SDKMgr::ShownToasts(), Lines{"Not enough coins."});
    EXPECT_EQ(SDKMgr::GetNotchHeight(), 0);
}

TEST(SDKMgrToast, NetErrorsAreShownAsToastsOnTheDesktopToo)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    world.AddFacade();
    world.Test().Frame();
    game::MessageArgs error;
    error.message = "Network error, please try again.";
    game::Dispatcher::Instance().Notify(game::EventName::UI_NetError, error);
    SDKMgr::ShowToast("Not enough coins.");
    EXPECT_EQ(SDKMgr::ShownToasts(), (Lines{"Network error, please try again.", "Not enough coins."}));
}

TEST(SDKMgrToast, ASecondFacadeRemovedFromTheSameObjectLeavesTheFirstOneListening)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    game::SDKMgr& facade = world.AddFacade();
    world.Test().Frame();
    facade.gameObject().AddComponent<game::SDKMgr>(); // removed again at once
    world.Test().Frame();
    EXPECT_EQ(SDKMgr::Instacne(), &facade);
    game::MessageArgs error;
    error.message = "Network error, please try again.";
    game::Dispatcher::Instance().Notify(game::EventName::UI_NetError, error);
    EXPECT_EQ(SDKMgr::ShownToasts(), Lines{"Network error, please try again."});
}

TEST(SDKMgrPages, StoreAndPrivacyPagesOpenTheirSettingInTheBrowserOnlyWhenTheyAreWebAddresses)
{
    {
        SdkWorld world(
            SdkWorld::Platform::Desktop,
            R"({"storePage": "https://store.example/app?id=1", "privacyPage": "file:///etc/passwd"})");
        SDKMgr::OpenMarketDetailPage();
        SDKMgr::ShowPrivacyPolicy();
        EXPECT_EQ(world.Opened(), (Lines{"https://store.example/app?id=1"}));
    }
    {
        SdkWorld world(SdkWorld::Platform::Desktop, R"({"privacyPage": "http://privacy.example/"})");
        SDKMgr::OpenMarketDetailPage(); // empty: nothing
        SDKMgr::ShowPrivacyPolicy();
        EXPECT_EQ(world.Opened(), (Lines{"http://privacy.example/"}));
    }
    {
        SdkWorld world(SdkWorld::Platform::Phone, R"({"storePage": "https://store.example/"})");
        SDKMgr::OpenMarketDetailPage();
        SDKMgr::ShowPrivacyPolicy();
        EXPECT_TRUE(world.Opened().empty());
        EXPECT_EQ(world.Phone().Recorded().MarketPage, 1);
        EXPECT_EQ(world.Phone().Recorded().PrivacyPage, 1);
    }
}

TEST(SDKMgrPages, TheExitDialogEndsTheProgram)
{
    {
        SdkWorld world(SdkWorld::Platform::Desktop);
        SDKMgr::ShowExitDialog();
        EXPECT_TRUE(engine::Application::IsQuitting());
    }
    {
        SdkWorld world;
        SDKMgr::ShowExitDialog();
        EXPECT_EQ(world.Phone().Recorded().CloseGame, 1);
    }
}
