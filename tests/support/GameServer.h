#pragma once

#include "support/LocalHttpServer.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// One report as the game server understood it.
struct GameRequest
{
    // The message path after the API base ("GeneralClientServer/checkpointLog").
    std::string message;
    std::string time;
    std::string data;
    // The data text's name=value pairs in their order.
    std::vector<std::pair<std::string, std::string>> fields;
    bool signatureOk = false;
    // Empty when the fields are the ones the message takes, in its order; else what is wrong.
    std::string fieldError;
    // The server answered status 1 and no fault spoiled the reply.
    bool accepted = false;

    std::string Field(const std::string& name) const;
};

// A local game server for tests: the game-API base at "/Api/" and the player-info base at "/Info/Api/" on a
// LocalHttpServer. It checks each GET report's signature (MD5 of data, time and the test key) and that its
// fields are the message's, in order; it records every report and answers {"status":1,...} when both hold and
// it is accepting, else {"status":0,...}. The area request is answered with a settable body. Faults (down,
// slow, garbage, dropped connections) are the LocalHttpServer's.
class GameServer
{
public:
    static constexpr const char* kTestKey = "test-key-012";

    GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    LocalHttpServer& Http() { return m_Http; }
    std::string ApiBase() const { return m_Http.Url("/Api/"); }
    std::string InfoBase() const { return m_Http.Url("/Info/Api/"); }
    // A settings file's text that points the production set at this server with the test key (and the given
    // user id and mobile placeholders).
    std::string SettingsJson() const;

    // Whether well-formed reports are answered with status 1 (true, the default) or 0.
    void SetAccepting(bool accepting);
    // The body of the area request's reply.
    void SetAreaReply(std::string body);

    std::vector<GameRequest> Received() const;
    // The reports of one message, in arrival order (accepted or not).
    std::vector<GameRequest> Received(const std::string& message) const;
    // The accepted reports of one message, in arrival order.
    std::vector<GameRequest> Accepted(const std::string& message) const;
    std::size_t ReceivedCount() const;
    // Waits up to `seconds` of real time for `count` accepted reports of `message`.
    bool WaitForAccepted(const std::string& message, std::size_t count, double seconds) const;

    // The names a message's data text has, in order; "?name" marks a field that may be left out.
    static std::vector<std::string> ExpectedFields(const std::string& message);

private:
    ServerReply Answer(const RecordedRequest& request, bool info);

    LocalHttpServer m_Http;
    mutable std::mutex m_Mutex;
    std::vector<GameRequest> m_Received;
    bool m_Accepting = true;
    std::string m_AreaReply = R"({"status":1,"data":{"gradient":"1"}})";
};

} // namespace testing_support
