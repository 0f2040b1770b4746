#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The request format of the game servers: the signed address of a GET report, the reply's status digit and
// the fixed texts a requester gets when the transport fails. Plain functions, so they are tested alone.
class NetWorkRequest
{
public:
    NetWorkRequest() = delete;

    // The "g" query parameter of every request.
    static constexpr std::int32_t kGameId = 11;
    // What a GET requester receives when the transport fails: 27 zeros, whose status digit reads "0".
    static constexpr std::string_view kTransportFailure = "000000000000000000000000000";
    // What a form POST requester receives when the transport fails: not a reply, its status is neither "1"
    // nor "0".
    static constexpr std::string_view kPostFailure = "post request failed.....";
    // The reply status of a body without a character at the status position.
    static constexpr std::string_view kNoStatus = "ERROR";

    // The lower-case hexadecimal MD5 of data, time and key written one after another.
    static std::string Sign(std::string_view data, std::string_view time, std::string_view key);
    // url?g=11&time=T&data=<form-encoded data>&sign=<Sign(data, time, key)>
    static std::string Address(std::string_view url, std::string_view time, std::string_view data,
                               std::string_view key);
    // The one character at position 10 of a reply (`{"status":1,...`), or "ERROR" when it is shorter.
    static std::string Status(std::string_view body);
    // The address with the sign parameter's value masked, for the log: the signing key must never be
    // recoverable from what is logged, and neither should a valid signature.
    static std::string ForLog(std::string_view address);
};

} // namespace game
