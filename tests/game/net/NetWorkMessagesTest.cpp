/*
 * Pins the exact texts exchanged with the game server: the signed request address, the fields of
 * each report message, and the values read out of a reply. The message builders turn a
 * NetWorkCommon and an argument struct into a plain data text; Address then encodes that text and
 * adds the signature. Replies are read by character position and not parsed as JSON, so the tests
 * spell out short, empty and failed replies. The expected strings are literal because a moved or
 * renamed field changes the signed text.
 */
#include "game/net/NetWorkMessages.h"

#include "game/net/NetWorkRequest.h"

#include <functional>
#include <gtest/gtest.h>

using game::NetWorkCommon;
using game::NetWorkMessages;
using game::NetWorkRequest;

namespace {

NetWorkCommon Common()
{
    // Sets only these four fields. The values abtest, test and devOs=1 in the expected messages
    // appear without being set here.
    NetWorkCommon common;
    common.Version = "1.2.3";
    common.userid = "U0000000000000000001";
    common.mobile = "13800000000";
    common.devVer = "Linux 6.1";
    return common;
}

} // namespace

TEST(NetWorkRequest, SignIsLowerCaseMd5OfDataTimeAndKeyWithoutSeparators)
{
    // The signed text is the three parts run together, "a=1&b=x y1700000000test-key-012". The
    // space is signed as it stands, before any encoding.
    EXPECT_EQ(NetWorkRequest::Sign("a=1&b=x y", "1700000000", "test-key-012"),
              "8724577437ee2708c3b969e2a596e41b");
    // An empty key signs data and time alone.
    EXPECT_EQ(NetWorkRequest::Sign("", "1700000000", ""), "24920decf83f6960b80f737a28eeafc1");
}

TEST(NetWorkRequest, AddressCarriesGameTimeEncodedDataAndSignInOrder)
{
    // The data is encoded as one value: = becomes %3D, & becomes %26 and a space becomes +. The
    // signature equals the one in the test above, which shows that it covers the raw data and not
    // the encoded form.
    EXPECT_EQ(
        NetWorkRequest::Address("http://h/Api/x", "1700000000", "a=1&b=x y", "test-key-012"),
        "http://h/Api/x?g=11&time=1700000000&data=a%3D1%26b%3Dx+y&sign=8724577437ee2708c3b969e2a596e41b");
}

TEST(NetWorkRequest, LoggedAddressHidesTheSignature)
{
    const std::string address = NetWorkRequest::Address("http://h/Api/x", "1", "a=1", "secret");
    const std::string logged = NetWorkRequest::ForLog(address);
    EXPECT_EQ(logged, "http://h/Api/x?g=11&time=1&data=a%3D1&sign=***");
    // An address whose sign is its first field, after the question mark, comes back unchanged.
    // Address writes sign as the last field, after an ampersand.
    EXPECT_EQ(NetWorkRequest::ForLog("http://h/x?sign=1"), "http://h/x?sign=1");
}

TEST(NetWorkRequest, StatusIsTheCharacterAtPositionTen)
{
    // Positions count from 0. The text {"status": fills positions 0 to 9, so the digit after it is
    // at 10; a reply that stops before it gives ERROR. The two failure texts are read in the same
    // way, so a transport failure gives 0, like a rejection, while a failed post gives s.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"status":1,"data":{}})", "1"},
        {R"({"status":0,"msg":"x"})", "0"},
        {"", "ERROR"},
        {R"({"status":)", "ERROR"},
        {std::string(NetWorkRequest::kTransportFailure), "0"},
        {std::string(NetWorkRequest::kPostFailure), "s"},
    };
    for (const auto& [body, status] : cases) {
        EXPECT_EQ(NetWorkRequest::Status(body), status) << body;
    }
    // Status and PriceTier pick characters out of these texts by position, so rewording one can
    // change what they return.
    EXPECT_EQ(NetWorkRequest::kTransportFailure.size(), 27u);
    EXPECT_EQ(NetWorkRequest::kPostFailure.size(), 24u);
}

TEST(NetWorkMessages, EachMessageWritesItsFieldsInOrder)
{
    const NetWorkCommon common = Common();
    const std::string head = "version=1.2.3&abTest=abtest&devOs=1&userId=U0000000000000000001";

    game::LoginArgs login;
    login.loginType = game::LoginType::CloseGame;
    login.timer = 42;
    // Differs from login only in str, to show that attr is written when str is filled and left out
    // when it is empty.
    game::LoginArgs loginWithAttr = login;
    loginWithAttr.str = "7";
    game::LevelArgs level;
    level.levelid = 10003;
    level.startTime = 1700000000;
    level.endTime = 1700000090;
    level.uesTime = 90;
    level.levelType = 2;
    level.high = "h";
    game::VideoLogArgs video;
    video.showType = 4;
    video.obj = 5;
    game::StoreArgs store;
    store.shopId = 10001;
    // Must come out as 2.99, without the extra digits a float shows at higher precision.
    store.amount = 2.99f;
    game::PropArgs prop;
    prop.checkpointId = 1;
    prop.itemId = 2;
    prop.itemType = 3;
    prop.sourceId = 666;
    prop.quantity = 5;
    game::GunLevelArgs gun;
    gun.weaponID = 7;
    gun.weaponLevel = 8;
    game::ShowInterstitalArgs screen;
    screen.showType = 1;
    screen.sceneId = 2;
    game::DiamondLogArgs diamond;
    diamond.type = 1;
    diamond.sourceId = 3;
    diamond.diamondNum = -20;
    game::BuyLogArgs buy;
    buy.type = 1;
    buy.sceneId = 2;
    // Same as buy but with a shop id; the shopId field appears in the message only for this one.
    game::BuyLogArgs buyShop = buy;
    buyShop.shopId = 10002;
    game::SafeBoxLogArgs safebox;
    safebox.type = 1;
    safebox.state = 2;
    safebox.diamondNum = 350;

    // The field order is not the same everywhere: the login message has devOs before abTest, most
    // others follow head, and the video message begins with devOs. Values go in unencoded, such as
    // the space in "Linux 6.1" and the JSON of the player info, because Address encodes the whole
    // text later.
    const std::pair<std::string, std::string> cases[] = {
        {NetWorkMessages::LoginStepLog(common, login, 3, 1700000000),
         "version=1.2.3&devOs=1&abTest=abtest&userId=U0000000000000000001&uuid=test&devVer=Linux "
         "6.1&device=test"
         "&mobile=13800000000&deviceTime=1700000000&batch=3&step=12&outTime=42"},
        {NetWorkMessages::LoginStepLog(common, loginWithAttr, 3, 1700000000),
         "version=1.2.3&devOs=1&abTest=abtest&userId=U0000000000000000001&uuid=test&devVer=Linux "
         "6.1&device=test"
         "&mobile=13800000000&deviceTime=1700000000&batch=3&step=12&outTime=42&attr=7"},
        {NetWorkMessages::PlayerInfoReport(common, R"({"Diamond":5})"),
         R"(userId=U0000000000000000001&info={"Diamond":5})"},
        {NetWorkMessages::CheckpointLog(common, level),
         head + "&mode=1&checkpointId=10003&state=2&startTime=1700000000&endTime=1700000090&useTime=90&attr="
                "h&attr1="},
        {NetWorkMessages::WatchingVideoLog(common, video),
         "devOs=1&version=1.2.3&abTest=abtest&userId=U0000000000000000001&type=4&obj=5&isFinish=0"},
        {NetWorkMessages::ShopLog(common, store), head + "&shopId=10001&amount=2.99"},
        {NetWorkMessages::ItemLog(common, prop),
         head + "&checkpointId=1&itemId=2&itemType=3&sourceId=666&quantity=5"},
        {NetWorkMessages::GunLevel(common, gun), head + "&gunId=7&level=8"},
        {NetWorkMessages::ScreenLog(common, screen), head + "&type=1&sceneId=2"},
        {NetWorkMessages::DiamondLog(common, diamond), head + "&type=1&sourceId=3&diamondNum=-20"},
        {NetWorkMessages::BuyLog(common, buy), head + "&type=1&sceneId=2"},
        {NetWorkMessages::BuyLog(common, buyShop), head + "&type=1&sceneId=2&shopId=10002"},
        {NetWorkMessages::SafeBoxLog(common, safebox), head + "&type=1&state=2&diamondNum=350"},
        {NetWorkMessages::GetPlayerInfo(common), "userId=U0000000000000000001"},
        {NetWorkMessages::GetConfigOnoff(common, "pay"), "key=pay&version=1.2.3"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(text, expected);
    }
}

TEST(NetWorkMessages, PriceTierFollowsTheGradientMarkerElsePositionEleven)
{
    // The text {"status":1 is 11 characters long, so it has no position 11 and the tier falls back
    // to 1. A marker that is found but ends the reply also gives 1, not the comma at position 11.
    // The transport failure text has a 0 at that position.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"status":1,"data":{"gradient":"2"}})", "2"},
        // No marker: the character at position 11, here the comma after the status digit.
        {R"({"status":1,"data":{}})", ","},
        {R"({"status":1)", "1"},
        {"", "1"},
        // The marker at the very end has nothing after it.
        {R"({"status":1,"gradient":")", "1"},
        {std::string(NetWorkRequest::kTransportFailure), "0"},
    };
    for (const auto& [reply, tier] : cases) {
        EXPECT_EQ(NetWorkMessages::PriceTier(reply), tier) << reply;
    }
}
