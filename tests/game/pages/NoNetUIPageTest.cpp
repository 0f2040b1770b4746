#include "game/pages/NoNetUIPage.h"

#include "engine/system/Reachability.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/UserModel.h"
#include "game/pages/PagesTestSupport.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using pages_testing::PagesWorld;

namespace {

// The machine's network as the page sees it, and back to the real one at the end.
class Network
{
public:
    Network() { SetUp(false); }
    ~Network()
    {
        engine::Reachability::SetOffline(false);
        engine::Reachability::SetInterfaceLister(nullptr);
    }
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    void SetUp(bool up)
    {
        engine::Reachability::SetOffline(false);
        engine::Reachability::SetInterfaceLister([up] {
            return std::vector<engine::NetworkInterfaceInfo>{{"eth0", up, up, false, up}};
        });
    }
};

// The page the window manager opened for the last "UI_NotNet".
game::NoNetUIPage& PublishNotNet(PagesWorld& world, game::NotNetArgs* args = nullptr)
{
    game::Dispatcher::Instance().Notify(game::EventName::UI_NotNet, args);
    world.Test().Frame();
    return dynamic_cast<game::NoNetUIPage&>(*game::UIMgr::Instance().TopWindow());
}

} // namespace

TEST(NoNetUIPage, EveryOpeningIsCounted)
{
    Network network;
    PagesWorld world;
    const int before = game::UserModel::Instance().ShowNotNetNum();
    for (int i = 0; i < 3; ++i) {
        world.Press(PagesWorld::ButtonAt(PublishNotNet(world), "btnCancel"));
    }
    EXPECT_EQ(game::UserModel::Instance().ShowNotNetNum(), before + 3);
    world.Models().Restart();
    EXPECT_EQ(game::UserModel::Instance().ShowNotNetNum(), before + 3);
}

TEST(NoNetUIPage, ACountAtTheTopOfTheRangeDoesNotOverflow)
{
    Network network;
    PagesWorld world;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    game::UserModel::Instance().SetShowNotNetNum(kMost);
    PublishNotNet(world);
    EXPECT_EQ(game::UserModel::Instance().ShowNotNetNum(), kMost);
}

TEST(NoNetUIPage, ARetryWithTheNetworkDownLooksOneFrameOnly)
{
    Network network;
    PagesWorld world;
    int retried = 0;
    game::NotNetArgs args;
    args.action = [&] {
        ++retried;
    };
    game::NoNetUIPage& page = PublishNotNet(world, &args);

    PagesWorld::ButtonAt(page, "btnRetry").Press();
    EXPECT_TRUE(page.Checking());
    world.Test().Frame();
    EXPECT_FALSE(page.Checking());

    // The network comes back, but nobody pressed retry again.
    network.SetUp(true);
    world.Test().RunFor(1.5);
    EXPECT_EQ(world.Windows(), std::vector<std::string>{"NoNetPanel"});
    EXPECT_EQ(retried, 0);

    PagesWorld::ButtonAt(page, "btnRetry").Press();
    world.Test().RunFor(0.2);
    EXPECT_EQ(retried, 1);
    EXPECT_TRUE(world.Windows().empty());
    EXPECT_TRUE(game::UIMgr::Instance().CanBack());
}

TEST(NoNetUIPage, TheOfflineSwitchKeepsItOpenWhateverTheInterfacesSay)
{
    Network network;
    network.SetUp(true);
    engine::Reachability::SetOffline(true);
    PagesWorld world;
    game::NoNetUIPage& page = PublishNotNet(world);
    world.Press(PagesWorld::ButtonAt(page, "btnRetry"));
    EXPECT_EQ(world.Windows(), std::vector<std::string>{"NoNetPanel"});
}

TEST(NoNetUIPage, CancelAndTheBackKeyRunTheCloseActionWithTheClickSound)
{
    Network network;
    PagesWorld world;
    int closed = 0;
    game::NotNetArgs args;
    args.closeAction = [&] {
        ++closed;
    };
    world.Press(PagesWorld::ButtonAt(PublishNotNet(world, &args), "btnCancel"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PagesWorld::ClickSounds(), 1);
    EXPECT_TRUE(world.Windows().empty());

    PublishNotNet(world, &args);
    world.PressBack();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(PagesWorld::ClickSounds(), 2);
    EXPECT_TRUE(world.Windows().empty());
}

TEST(NoNetUIPage, ALaterPayloadReplacesOnlyTheCallbacksItSets)
{
    Network network;
    PagesWorld world;
    std::vector<std::string> calls;
    game::NotNetArgs first;
    first.action = [&] {
        calls.push_back("first retry");
    };
    first.closeAction = [&] {
        calls.push_back("first close");
    };
    game::NoNetUIPage& page = PublishNotNet(world, &first);
    game::NotNetArgs second;
    second.closeAction = [&] {
        calls.push_back("second close");
    };
    page.ShowPanel(second);

    network.SetUp(true);
    PagesWorld::ButtonAt(page, "btnRetry").Press();
    world.Test().Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"first retry"});
}

TEST(NoNetUIPage, ShowRefusesAnotherKindOfArgument)
{
    Network network;
    PagesWorld world;
    game::NoNetUIPage& page = PublishNotNet(world);
    game::MessageArgs other;
    EXPECT_THROW(page.Show(game::UIArg(other)), game::UIArgError);
    EXPECT_THROW(page.Show(game::UIArg("MainMenu")), game::UIArgError);
}
