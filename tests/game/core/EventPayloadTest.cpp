#include "game/core/BattleArgs.h"
#include "game/core/Dispatcher.h"
#include "game/core/EconomyArgs.h"
#include "game/core/EventArgs.h"
#include "game/core/WindowArgs.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace game;

static_assert(std::is_base_of_v<EventPayload, NewWeaponArgs>);
static_assert(std::is_base_of_v<EventPayload, DamageArgs>);
static_assert(!std::is_base_of_v<EventPayload, HeChengUpArgs>,
              "the merge-up argument is handed over directly");

TEST(EventPayload, DowncastsToItsOwnClass)
{
    LoginArgs login;
    login.loginType = LoginType::FirstDefeatedLevel;
    login.str = "12";
    EventPayload* payload = &login;

    EXPECT_TRUE(payload->Is<LoginArgs>());
    EXPECT_FALSE(payload->Is<LevelArgs>());
    EXPECT_EQ(&payload->As<LoginArgs>(), &login);
    EXPECT_EQ(PayloadCast<LoginArgs>(payload).str, "12");

    GoldArgs gold;
    gold.GoldNum = 1500;
    const EventPayload& constant = gold;
    EXPECT_EQ(constant.As<GoldArgs>().GoldNum, Decimal(1500));
}

TEST(EventPayload, WrongOrMissingPayloadRaisesCastErrorNamingBothClasses)
{
    ValueArgs value;
    Dispatcher::Param param;
    OverArgs over;
    struct Case
    {
        EventPayload* payload;
        std::string expected;
        std::function<void(EventPayload*)> cast;
        std::string actual;
    };
    const Case cases[] = {
        {&param, "ValueArgs", [](EventPayload* p) { p->As<ValueArgs>(); }, "Dispatcher::Param"},
        {&over, "GoldArgs", [](EventPayload* p) { p->As<GoldArgs>(); }, "OverArgs"},
        {&value, "Dispatcher::Param", [](EventPayload* p) { PayloadCast<Dispatcher::Param>(p); },
         "ValueArgs"},
        {nullptr, "MessageArgs", [](EventPayload* p) { PayloadCast<MessageArgs>(p); }, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " from " + c.actual);
        try {
            c.cast(c.payload);
            ADD_FAILURE() << "no error raised";
        } catch (const PayloadCastError& error) {
            EXPECT_EQ(error.Expected(), c.expected);
            EXPECT_EQ(error.Actual(), c.actual);
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(c.actual), std::string::npos);
        }
    }
}

TEST(EventPayload, ListenerCastErrorLeavesNotify)
{
    Dispatcher bus;
    int owner = 0;
    bus.AddObserver(ObserverOwner(&owner), "UI_NetError",
                    [](EventPayload* payload) { PayloadCast<MessageArgs>(payload); });
    Dispatcher::Param wrong(3);
    EXPECT_THROW(bus.Notify("UI_NetError", wrong), PayloadCastError);
    MessageArgs right;
    EXPECT_NO_THROW(bus.Notify("UI_NetError", right));
}
