#include "engine/system/Reachability.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Puts the machine's interfaces and the online state back after each test.
class ReachabilityTest : public ::testing::Test
{
protected:
    ~ReachabilityTest() override
    {
        Reachability::SetInterfaceLister({});
        Reachability::SetOffline(false);
    }

    void Use(std::vector<NetworkInterfaceInfo> interfaces)
    {
        Reachability::SetInterfaceLister([this, interfaces] {
            ++m_Listed;
            return interfaces;
        });
    }

    int m_Listed = 0;
};

NetworkInterfaceInfo Interface(std::string name, bool up, bool running, bool loopback, bool hasAddress)
{
    return {std::move(name), up, running, loopback, hasAddress};
}

} // namespace

TEST_F(ReachabilityTest, OnlyAWorkingInterfaceWithAnAddressCountsAsNetwork)
{
    const NetworkInterfaceInfo loopback = Interface("lo", true, true, true, true);
    struct Case
    {
        const char* name;
        std::vector<NetworkInterfaceInfo> interfaces;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {"none", {}, NetworkReachability::NotReachable},
        {"loopback only", {loopback}, NetworkReachability::NotReachable},
        {"down", {loopback, Interface("eth0", false, false, false, true)}, NetworkReachability::NotReachable},
        {"up, no carrier", {Interface("eth0", true, false, false, true)}, NetworkReachability::NotReachable},
        {"no address", {Interface("eth0", true, true, false, false)}, NetworkReachability::NotReachable},
        {"wired",
         {loopback, Interface("eth0", true, true, false, true)},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"second of two",
         {Interface("eth0", false, false, false, false), Interface("wlan0", true, true, false, true)},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        Use(c.interfaces);
        EXPECT_EQ(Reachability::InternetReachability(), c.expected) << c.name;
    }
}

TEST_F(ReachabilityTest, TheAnswerIsKeptBetweenQuickQuestionsAndOfflineWins)
{
    Use({Interface("eth0", true, true, false, true)});
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(Reachability::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    EXPECT_EQ(m_Listed, 1);

    Reachability::SetOffline(true);
    EXPECT_TRUE(Reachability::IsOffline());
    EXPECT_EQ(Reachability::InternetReachability(), NetworkReachability::NotReachable);
    Reachability::SetOffline(false);
    EXPECT_EQ(Reachability::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ReachabilityTest, TheMachineListsEachInterfaceOnceWithItsLoopback)
{
    std::vector<NetworkInterfaceInfo> interfaces = Reachability::MachineInterfaces();
    int loopbacks = 0;
    for (size_t i = 0; i < interfaces.size(); ++i) {
        for (size_t j = i + 1; j < interfaces.size(); ++j) {
            EXPECT_NE(interfaces[i].name, interfaces[j].name);
        }
        loopbacks += interfaces[i].loopback ? 1 : 0;
    }
    EXPECT_EQ(loopbacks, 1) << "every Linux machine has its lo";
}
