#include "game/net/OrderMessages.h"

#include "game/net/NetWorkRequest.h"

#include <gtest/gtest.h>

using game::OrderCheck;
using game::OrderMessages;

TEST(OrderMessages, TheOrderRequestCarriesItsFieldsInOrder)
{
    EXPECT_EQ(OrderMessages::OrderRequest("player7", "mergefire.diamond1.t1", 0.99f),
              "devOS=1&pf_id=2&channel_id=5&account_id=player7&itemId=mergefire.diamond1.t1&money=0.99");
}

TEST(OrderMessages, TheOrderCheckSignsSixQuotedPairsWithThePaymentKey)
{
    OrderCheck check;
    check.accountName = "player7";
    check.gameOrderId = "GPA.1";
    check.timestamp = 1714560000;
    check.goodsId = "mergefire.gift.t1";
    check.amount = "2.99";
    const std::string text = OrderMessages::OrderCheckSignText(check);
    EXPECT_EQ(text, R"(accountName="player7"&amount="2.99"&currency="USD"&gameOrderId="GPA.1")"
                    R"(&goodsId="mergefire.gift.t1"&payChannelId="101")");
    const auto form = OrderMessages::OrderCheckForm(check, "paykey");
    ASSERT_EQ(form.size(), 8u);
    const char* names[] = {"payChannelId", "accountName", "gameOrderId", "timestamp",
                           "currency",     "goodsId",     "amount",      "sign"};
    for (std::size_t i = 0; i < form.size(); ++i) {
        EXPECT_EQ(form[i].name, names[i]);
    }
    EXPECT_EQ(form[0].value, "101");
    EXPECT_EQ(form[3].value, "1714560000");
    EXPECT_EQ(form[7].value, game::NetWorkRequest::Sign(text, "1714560000", "paykey"));
    EXPECT_NE(form[7].value, game::NetWorkRequest::Sign(text, "1714560000", "other"));
}

TEST(OrderMessages, AnOrderReplyReadsItsOrderOrSaysWhatIsWrong)
{
    const auto order =
        OrderMessages::ParseOrder(R"({"status":1,"data":{"order_id":"A17","time":1714560000,"url":"u"}})");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->status, 1);
    EXPECT_EQ(order->data.order_id, "A17");
    EXPECT_EQ(order->data.time, 1714560000);
    EXPECT_EQ(order->data.url, "u");

    struct Case
    {
        const char* reply;
        const char* says;
    };
    const Case bad[] = {{"000000000000000000000000000", "not a JSON object"},
                        {"[1]", "not a JSON object"},
                        {R"({"data":{}})", "status"},
                        {R"({"status":"1"})", "status"}};
    for (const Case& c : bad) {
        std::string error;
        EXPECT_FALSE(OrderMessages::ParseOrder(c.reply, &error)) << c.reply;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
