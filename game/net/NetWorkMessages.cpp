/*
 * Turns the game's play events into the data texts that are signed and sent to its servers, and
 * reads the price tier out of one reply. Each builder fills a local text pair by pair in a fixed
 * order and returns a copy, so no state is shared between calls and nothing here touches the
 * network. The caller supplies the common values, the arguments and, for login steps, the clock
 * and batch. The signature covers the text exactly as built, so a renamed or moved field changes
 * the sign as well.
 */
#include "game/net/NetWorkMessages.h"

#include <array>
#include <charconv>

namespace game {

NetWorkData& NetWorkData::Add(std::string_view name, std::string_view value)
{
    // An empty text means no pair has been written yet, so the first pair gets no separator. A
    // pair with an empty value still counts: "mode" 1 followed by "attr1" "" gives
    // "mode=1&attr1=".
    if (!m_Text.empty()) {
        m_Text += '&';
    }
    m_Text.append(name).append("=").append(value);
    return *this;
}

NetWorkData& NetWorkData::AddFloat(std::string_view name, float value)
{
    // 32 characters hold the shortest form of every float, so the error code needs no check.
    // to_chars writes no terminating zero; the length comes from result.ptr. It picks the shorter
    // of plain and exponent notation, so 100000.0f becomes "1e+05".
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return Add(name, std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

NetWorkData& NetWorkMessages::Head(NetWorkData& data, const NetWorkCommon& common)
{
    // Returns the caller's own object, so the builder can go on chaining its fields after userId.
    return data.Add("version", common.Version)
        .Add("abTest", common.abtest)
        .Add("devOs", common.DevOs)
        .Add("userId", common.userid);
}

std::string NetWorkMessages::LoginStepLog(const NetWorkCommon& common, const LoginArgs& args,
                                          std::int32_t batch, std::int64_t deviceTime)
{
    NetWorkData data;
    // Spelled out because devOs comes before abTest here, the reverse of Head. The step is cast
    // because the number overload of Add accepts integral types only, which enums are not; the
    // enum's numeric values are therefore part of the message.
    data.Add("version", common.Version)
        .Add("devOs", common.DevOs)
        .Add("abTest", common.abtest)
        .Add("userId", common.userid)
        .Add("uuid", common.uniqueId)
        .Add("devVer", common.devVer)
        .Add("device", common.deviceId)
        .Add("mobile", common.mobile)
        .Add("deviceTime", deviceTime)
        .Add("batch", batch)
        .Add("step", static_cast<std::int32_t>(args.loginType))
        .Add("outTime", args.timer);
    // With an empty str the text ends at outTime, without even an empty "attr=".
    if (!args.str.empty()) {
        data.Add("attr", args.str);
    }
    return data.Text();
}

std::string NetWorkMessages::PlayerInfoReport(const NetWorkCommon& common, std::string_view info)
{
    NetWorkData data;
    return data.Add("userId", common.userid).Add("info", info).Text();
}

std::string NetWorkMessages::GetPlayerInfo(const NetWorkCommon& common)
{
    NetWorkData data;
    return data.Add("userId", common.userid).Text();
}

std::string NetWorkMessages::CheckpointLog(const NetWorkCommon& common, const LevelArgs& args)
{
    NetWorkData data;
    // mode is always 1 and attr1 always empty, so the text always ends in "&attr1=".
    return Head(data, common)
        .Add("mode", 1)
        .Add("checkpointId", args.levelid)
        .Add("state", args.levelType)
        .Add("startTime", args.startTime)
        .Add("endTime", args.endTime)
        .Add("useTime", args.uesTime)
        .Add("attr", args.high)
        .Add("attr1", "")
        .Text();
}

std::string NetWorkMessages::WatchingVideoLog(const NetWorkCommon& common, const VideoLogArgs& args)
{
    NetWorkData data;
    // isFinish is 0 in every record, whatever the arguments hold.
    return data.Add("devOs", common.DevOs)
        .Add("version", common.Version)
        .Add("abTest", common.abtest)
        .Add("userId", common.userid)
        .Add("type", args.showType)
        .Add("obj", args.obj)
        .Add("isFinish", 0)
        .Text();
}

std::string NetWorkMessages::ShopLog(const NetWorkCommon& common, const StoreArgs& args)
{
    NetWorkData data;
    return Head(data, common).Add("shopId", args.shopId).AddFloat("amount", args.amount).Text();
}

std::string NetWorkMessages::ItemLog(const NetWorkCommon& common, const PropArgs& args)
{
    NetWorkData data;
    // Nothing in the text tells a gain from a use; only the path it is sent to does.
    return Head(data, common)
        .Add("checkpointId", args.checkpointId)
        .Add("itemId", args.itemId)
        .Add("itemType", args.itemType)
        .Add("sourceId", args.sourceId)
        .Add("quantity", args.quantity)
        .Text();
}

std::string NetWorkMessages::GetConfigOnoff(const NetWorkCommon& common, std::string_view key)
{
    NetWorkData data;
    return data.Add("key", key).Add("version", common.Version).Text();
}

std::string NetWorkMessages::StartupTimeLog(const NetWorkCommon& common, const StartupTimeArgs& args)
{
    NetWorkData data;
    return data.Add("area", common.regions)
        .Add("devOs", common.DevOs)
        .Add("userId", common.userid)
        .Add("version", common.Version)
        .Add("abTest", common.abtest)
        .Add("initializeTime", args.initializeTime)
        .Add("loginTime", args.loginTime)
        .Add("verifyTime", args.verifyTime)
        .Add("getDataTime", args.getDataTime)
        .Add("isInstallFacebook", args.isInstallFacebook)
        .Text();
}

std::string NetWorkMessages::GunLevel(const NetWorkCommon& common, const GunLevelArgs& args)
{
    NetWorkData data;
    return Head(data, common).Add("gunId", args.weaponID).Add("level", args.weaponLevel).Text();
}

std::string NetWorkMessages::ScreenLog(const NetWorkCommon& common, const ShowInterstitalArgs& args)
{
    NetWorkData data;
    return Head(data, common).Add("type", args.showType).Add("sceneId", args.sceneId).Text();
}

std::string NetWorkMessages::DiamondLog(const NetWorkCommon& common, const DiamondLogArgs& args)
{
    NetWorkData data;
    return Head(data, common)
        .Add("type", args.type)
        .Add("sourceId", args.sourceId)
        .Add("diamondNum", args.diamondNum)
        .Text();
}

std::string NetWorkMessages::BuyLog(const NetWorkCommon& common, const BuyLogArgs& args)
{
    NetWorkData data;
    Head(data, common).Add("type", args.type).Add("sceneId", args.sceneId);
    // A shopId of 7 ends the text in "&shopId=7"; with 0 it ends at sceneId.
    if (args.shopId != 0) {
        data.Add("shopId", args.shopId);
    }
    return data.Text();
}

std::string NetWorkMessages::SafeBoxLog(const NetWorkCommon& common, const SafeBoxLogArgs& args)
{
    NetWorkData data;
    return Head(data, common)
        .Add("type", args.type)
        .Add("state", args.state)
        .Add("diamondNum", args.diamondNum)
        .Text();
}

std::string NetWorkMessages::PriceTier(std::string_view reply)
{
    static constexpr std::string_view kMarker = "\"gradient\":\"";
    const std::size_t marker = reply.find(kMarker);
    // The marker is 12 characters long, so in {"gradient":"3"} it starts at 1 and the tier is read
    // at 13. The fallback 11 is a fixed position, not derived from the marker's length.
    const std::size_t at = marker == std::string_view::npos ? 11 : marker + kMarker.size();
    // Also catches a reply that ends right after the marker, which keeps the index below in range.
    if (at >= reply.size()) {
        return "1";
    }
    // Exactly one character is taken, so a value of "12" would read as "1".
    return std::string(1, reply[at]);
}

} // namespace game
