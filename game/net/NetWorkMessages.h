#pragma once

#include "game/core/EventArgs.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The values every report carries. Only `Version`, `userid`, `mobile` and `devVer` differ between
// installations; the others keep their defaults, as nothing in the game changes them.
struct NetWorkCommon
{
    std::string Version;
    std::int32_t DevOs = 1;
    std::string userid;
    std::string uniqueId = "test";
    std::string deviceId = "test";
    std::string regions = "CN";
    std::string abtest = "abtest";
    std::string mobile;
    // The operating system's description.
    std::string devVer;
};

// A data text in the making: name=value pairs joined by "&", values written as they are (the whole text is
// encoded once when the address is built).
class NetWorkData
{
public:
    NetWorkData& Add(std::string_view name, std::string_view value);
    template <std::integral T> NetWorkData& Add(std::string_view name, T value)
    {
        return Add(name, std::string_view(std::to_string(value)));
    }
    // In the shortest decimal form that reads back as the same float: 2.99f gives "2.99".
    NetWorkData& AddFloat(std::string_view name, float value);

    const std::string& Text() const { return m_Text; }
    void Clear() { m_Text.clear(); }

private:
    std::string m_Text;
};

// The path and data text of every message to the game servers. Each builder writes the fields in the order
// the server reads them.
class NetWorkMessages
{
public:
    NetWorkMessages() = delete;

    static constexpr std::string_view kGetUserAreaInfo = "GeneralClientServer/getUserAreaInfo";
    static constexpr std::string_view kLoginStepLog = "GeneralClientServer/loginStepLog";
    static constexpr std::string_view kPlayerInfoReport = "GeneralClientServer/playerInfoReport";
    static constexpr std::string_view kGetPlayerInfo = "GeneralClientServer/getPlayerInfo";
    static constexpr std::string_view kCheckpointLog = "GeneralClientServer/checkpointLog";
    static constexpr std::string_view kWatchingVideoLog = "GeneralClientServer/watchingVideoLog";
    static constexpr std::string_view kShopLog = "GeneralClientServer/shopLog";
    static constexpr std::string_view kItemConsumeLog = "GeneralClientServer/itemConsumeLog";
    static constexpr std::string_view kItemGetLog = "GeneralClientServer/itemGetLog";
    static constexpr std::string_view kGetConfigOnoff = "GeneralClientServer/getConfigOnoff";
    static constexpr std::string_view kStartupTimeLog = "GeneralClientServer/startupTimeLog";
    static constexpr std::string_view kGunLevel = "QzClientServer/gunLevel";
    static constexpr std::string_view kScreenLog = "QzClientServer/screenLog";
    static constexpr std::string_view kDiamondLog = "QzClientServer/diamondLog";
    static constexpr std::string_view kBuyLog = "QzClientServer/buyLog";
    static constexpr std::string_view kSafeBoxLog = "QzClientServer/safeBoxLog";

    // `batch` is the start count of the run the record was made in; `attr` is sent only for a non-empty
    // `str`.
    static std::string LoginStepLog(const NetWorkCommon& common, const LoginArgs& args, std::int32_t batch,
                                    std::int64_t deviceTime);
    static std::string PlayerInfoReport(const NetWorkCommon& common, std::string_view info);
    static std::string GetPlayerInfo(const NetWorkCommon& common);
    static std::string CheckpointLog(const NetWorkCommon& common, const LevelArgs& args);
    static std::string WatchingVideoLog(const NetWorkCommon& common, const VideoLogArgs& args);
    static std::string ShopLog(const NetWorkCommon& common, const StoreArgs& args);
    // "itemConsumeLog" and "itemGetLog" carry the same fields.
    static std::string ItemLog(const NetWorkCommon& common, const PropArgs& args);
    static std::string GetConfigOnoff(const NetWorkCommon& common, std::string_view key);
    static std::string StartupTimeLog(const NetWorkCommon& common, const StartupTimeArgs& args);
    static std::string GunLevel(const NetWorkCommon& common, const GunLevelArgs& args);
    static std::string ScreenLog(const NetWorkCommon& common, const ShowInterstitalArgs& args);
    static std::string DiamondLog(const NetWorkCommon& common, const DiamondLogArgs& args);
    // `shopId` is sent only when it is not 0.
    static std::string BuyLog(const NetWorkCommon& common, const BuyLogArgs& args);
    static std::string SafeBoxLog(const NetWorkCommon& common, const SafeBoxLogArgs& args);

    // The price tier in the area reply: the character after `"gradient":"`; without that marker the
    // character at position 11; "1" when the reply has none there. A transport failure reads as "0".
    static std::string PriceTier(std::string_view reply);

private:
    // version, abTest, devOs, userId: the opening of most reports.
    static NetWorkData& Head(NetWorkData& data, const NetWorkCommon& common);
};

} // namespace game
