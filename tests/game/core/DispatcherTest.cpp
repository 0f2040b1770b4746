#include "game/core/Dispatcher.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

// A bus of its own per test, with owners that log each call by name.
class EventBus : public ::testing::Test
{
protected:
    ObserverOwner Owner(int index) const { return ObserverOwner(&m_Objects[index]); }

    // Registers owner `index` for `name`; its callback logs "<index>" and then runs `extra`.
    void Listen(int index, std::string_view name, std::function<void(EventPayload*)> extra = {})
    {
        m_Bus.AddObserver(Owner(index), name, [this, index, extra](EventPayload* payload) {
            m_Log.push_back(std::to_string(index));
            if (extra) {
                extra(payload);
            }
        });
    }

    std::vector<std::string> TakeLog() { return std::exchange(m_Log, {}); }

    Dispatcher m_Bus;
    std::vector<std::string> m_Log;

private:
    int m_Objects[8] = {};
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(EventBus, UnknownNamesAndAnEmptiedBusAreIgnored)
{
    EXPECT_NO_THROW(m_Bus.Notify("NobodyListens"));

    Listen(1, "UpdateGold");
    Listen(2, "HPChange");
    m_Bus.Notify("updategold"); // names are case-sensitive
    EXPECT_EQ(TakeLog(), Log{});

    m_Bus.RemoveAllObserver();
    m_Bus.Notify("UpdateGold");
    m_Bus.Notify("HPChange");
    EXPECT_EQ(TakeLog(), Log{});
    EXPECT_FALSE(m_Bus.HasObserver(Owner(1), "UpdateGold"));

    Listen(1, "UpdateGold");
    m_Bus.Notify("UpdateGold");
    EXPECT_EQ(TakeLog(), Log{"1"});
}

TEST_F(EventBus, CallsOwnersInRegistrationOrderWithOnePayloadObject)
{
    Listen(3, "ActiveMask",
           [](EventPayload* payload) { PayloadCast<Dispatcher::Param>(payload).intValue += 10; });
    m_Bus.AddObserver(Owner(0), "ActiveMask", nullptr); // an empty callback holds its place and is skipped
    std::vector<EventPayload*> seen;
    std::vector<int32_t> values;
    Listen(1, "ActiveMask", [&](EventPayload* payload) {
        seen.push_back(payload);
        values.push_back(payload ? PayloadCast<Dispatcher::Param>(payload).intValue : -1);
    });

    Dispatcher::Param param(1);
    m_Bus.Notify("ActiveMask", param);
    EXPECT_EQ(TakeLog(), (Log{"3", "1"}));
    EXPECT_EQ(seen, std::vector<EventPayload*>{&param});
    EXPECT_EQ(values, std::vector<int32_t>{11});
    EXPECT_TRUE(m_Bus.HasObserver(Owner(0), "ActiveMask"));
}

TEST_F(EventBus, DuplicateOwnerForOneNameRaisesAndKeepsTheEarlierCallback)
{
    Listen(1, "GameStart");
    EXPECT_THROW(
        m_Bus.AddObserver(Owner(1), "GameStart", [this](EventPayload*) { m_Log.push_back("second"); }),
        DuplicateObserverError);
    EXPECT_NO_THROW(Listen(1, "GameOverShowView"));

    m_Bus.Notify("GameStart");
    m_Bus.Notify("GameOverShowView");
    EXPECT_EQ(TakeLog(), (Log{"1", "1"}));
}

TEST_F(EventBus, RemoveObserverTakesOnlyThatOwnersNameAndIgnoresUnknownOnes)
{
    Listen(1, "KeyDown");
    Listen(1, "KeyUp");
    Listen(2, "KeyDown");

    m_Bus.RemoveObserver(Owner(1), "KeyDown");
    m_Bus.RemoveObserver(Owner(1), "KeyDown");
    m_Bus.RemoveObserver(Owner(3), "KeyUp");
    m_Bus.RemoveObserver(Owner(1), "NeverRegistered");

    m_Bus.Notify("KeyDown");
    m_Bus.Notify("KeyUp");
    EXPECT_EQ(TakeLog(), (Log{"2", "1"}));
    EXPECT_FALSE(m_Bus.HasObserver(Owner(1), "KeyDown"));
    EXPECT_TRUE(m_Bus.HasObserver(Owner(1), "KeyUp"));
}

TEST_F(EventBus, OwnerAddedDuringDeliveryIsCalledFromTheNextOne)
{
    Listen(1, "Reloading", [this](EventPayload*) {
        if (!m_Bus.HasObserver(Owner(2), "Reloading")) {
            Listen(2, "Reloading");
        }
    });

    m_Bus.Notify("Reloading");
    EXPECT_EQ(TakeLog(), Log{"1"});
    m_Bus.Notify("Reloading");
    EXPECT_EQ(TakeLog(), (Log{"1", "2"}));
}

TEST_F(EventBus, OwnersRemovedDuringDeliveryAreStillCalledInIt)
{
    // Owner 1 removes itself (as the battle-start reporter does) and owner 3, which comes later.
    Listen(1, "TouchController", [this](EventPayload*) {
        m_Bus.RemoveObserver(Owner(1), "TouchController");
        m_Bus.RemoveObserver(Owner(3), "TouchController");
    });
    Listen(2, "TouchController");
    Listen(3, "TouchController");

    m_Bus.Notify("TouchController");
    EXPECT_EQ(TakeLog(), (Log{"1", "2", "3"}));
    m_Bus.Notify("TouchController");
    EXPECT_EQ(TakeLog(), Log{"2"});
}

TEST_F(EventBus, OwnerRemovedAndAddedAgainDuringDeliveryRunsItsOldCallbackOnce)
{
    Listen(1, "UpdateEnemyNum", [this](EventPayload*) {
        m_Bus.RemoveObserver(Owner(1), "UpdateEnemyNum");
        m_Bus.AddObserver(Owner(1), "UpdateEnemyNum", [this](EventPayload*) { m_Log.push_back("new"); });
    });
    Listen(2, "UpdateEnemyNum");

    m_Bus.Notify("UpdateEnemyNum");
    EXPECT_EQ(TakeLog(), (Log{"1", "2"}));
    m_Bus.Notify("UpdateEnemyNum");
    EXPECT_EQ(TakeLog(), (Log{"2", "new"}));
}

TEST_F(EventBus, RemoveAllObserverDuringDeliveryFinishesThatDeliveryOnly)
{
    Listen(1, "HideTopUI", [this](EventPayload*) { m_Bus.RemoveAllObserver(); });
    Listen(2, "HideTopUI");
    Listen(2, "ShowCoinsAni");

    m_Bus.Notify("HideTopUI");
    EXPECT_EQ(TakeLog(), (Log{"1", "2"}));
    m_Bus.Notify("HideTopUI");
    m_Bus.Notify("ShowCoinsAni");
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(EventBus, ExceptionFromACallbackLeavesNotifyAndSkipsTheLaterOnes)
{
    bool fail = true;
    Listen(1, "HPChange");
    Listen(2, "HPChange", [&](EventPayload*) {
        if (fail) {
            throw std::runtime_error("handler failed");
        }
    });
    Listen(3, "HPChange");

    EXPECT_THROW(m_Bus.Notify("HPChange"), std::runtime_error);
    EXPECT_EQ(TakeLog(), (Log{"1", "2"}));

    fail = false;
    m_Bus.Notify("HPChange");
    EXPECT_EQ(TakeLog(), (Log{"1", "2", "3"}));
}

TEST_F(EventBus, ReentrantNotifyTakesItsOwnSnapshot)
{
    // On its first call owner 1 adds owner 3, removes owner 2 and sends the same event again.
    bool first = true;
    Listen(1, "TouchMove", [&](EventPayload*) {
        if (std::exchange(first, false)) {
            Listen(3, "TouchMove");
            m_Bus.RemoveObserver(Owner(2), "TouchMove");
            m_Bus.Notify("TouchMove");
            m_Log.push_back("inner done");
        }
    });
    Listen(2, "TouchMove");

    m_Bus.Notify("TouchMove");
    EXPECT_EQ(TakeLog(), (Log{"1", "1", "3", "inner done", "2"}));
    m_Bus.Notify("TouchMove");
    EXPECT_EQ(TakeLog(), (Log{"1", "3"}));
}

// Removed registrations are kept for reuse: what their callbacks hold must still go at the removal (after the
// delivery it happened in), and a reused one must carry only its new owner, name and callback.
TEST_F(EventBus, RemovedCallbacksLetGoOfWhatTheyHoldAndReusedRegistrationsStartClean)
{
    auto held = std::make_shared<int>(0);
    m_Bus.AddObserver(Owner(1), "UpdateGold", [held](EventPayload*) {});
    Listen(2, "UpdateGold", [this](EventPayload*) { m_Bus.RemoveObserver(Owner(1), "UpdateGold"); });
    m_Bus.Notify("UpdateGold");
    EXPECT_EQ(held.use_count(), 1) << "the removed callback went when its delivery ended";
    TakeLog();

    m_Bus.RemoveObserver(Owner(2), "UpdateGold");
    Listen(3, "HPChange");
    Listen(4, "UpdateGold");
    m_Bus.Notify("UpdateGold");
    m_Bus.Notify("HPChange");
    EXPECT_EQ(TakeLog(), (Log{"4", "3"}));
    EXPECT_FALSE(m_Bus.HasObserver(Owner(1), "UpdateGold"));
    EXPECT_FALSE(m_Bus.HasObserver(Owner(2), "UpdateGold"));
}

TEST(Dispatcher, InstanceAndGetInstanceAreTheSameBus)
{
    EXPECT_EQ(&Dispatcher::Instance(), &Dispatcher::getInstance());
}
