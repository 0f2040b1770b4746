/*
 * Runs a fake game API on top of a LocalHttpServer. Both bases lead to one routine, which cuts the
 * message path out of the URL, splits the data text into fields, checks signature and field order,
 * files a record and picks the JSON reply. It runs on the HTTP server's worker threads while the
 * test thread reads the records or changes the replies, so the record list, the accepting flag and
 * the area reply share one mutex. Queries hand out copies, which lets a test inspect them while
 * more reports arrive.
 */
#include "support/GameServer.h"

#include <array>
#include <chrono>
#include <map>
#include <openssl/evp.h>
#include <thread>

namespace testing_support {

namespace {

const std::string kAccepted = R"({"status":1,"data":{}})";
const std::string kRejected = R"({"status":0,"msg":"rejected"})";
const std::string kAreaMessage = "GeneralClientServer/getUserAreaInfo";

std::string Md5Hex(const std::string& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // EVP_Digest sets length to the 16 bytes of an MD5, so the loop reads only that part of the
    // larger buffer and yields 32 lower-case digits; a byte 0xAF becomes "af". The signature
    // comparison is case-sensitive.
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

// Only ASCII letters and digits count, and an empty text is no name, so a piece such as "=5" is
// treated as part of a value.
bool IsName(const std::string& text)
{
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// Splits at "&"; a piece that does not start with "name=" belongs to the value before it, since values go
// into the data text unescaped.
std::vector<std::pair<std::string, std::string>> SplitFields(const std::string& data)
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    // A trailing "&" leaves start equal to the size and still gives one empty piece, which keeps
    // that "&" in the last value. Empty data gives no fields at all.
    while (start <= data.size() && !data.empty()) {
        std::size_t end = data.find('&', start);
        if (end == std::string::npos) {
            end = data.size();
        }
        const std::string piece = data.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        if (equals != std::string::npos && IsName(piece.substr(0, equals))) {
            fields.emplace_back(piece.substr(0, equals), piece.substr(equals + 1));
        } else if (!fields.empty()) {
            // Puts back the separator that the split removed: "info=a&b c&step=2" gives info "a&b
            // c" and step "2". A value holding "&x=" would still be split there, as x looks like a
            // name.
            fields.back().second += "&" + piece;
        } else {
            // With no earlier field to join, the piece gets an empty name, which matches no
            // expected field and so shows up as an error.
            fields.emplace_back("", piece);
        }
        start = end + 1;
    }
    return fields;
}

// Walks the expected names with one cursor into the received fields. A match moves the cursor, a
// missing optional name is passed over, and a missing required one ends the check. Returns an
// empty text when everything matched.
std::string CheckFields(const std::string& message,
                        const std::vector<std::pair<std::string, std::string>>& fields)
{
    const std::vector<std::string> expected = GameServer::ExpectedFields(message);
    std::size_t at = 0;
    for (const std::string& entry : expected) {
        const bool optional = entry.front() == '?';
        const std::string name = optional ? entry.substr(1) : entry;
        if (at < fields.size() && fields[at].first == name) {
            ++at;
        } else if (!optional) {
            return "expected field \"" + name + "\" at position " + std::to_string(at);
        }
    }
    // Fields left after the last expected name are an error too, which is how a message that takes
    // no fields rejects any it gets.
    if (at != fields.size()) {
        return "unexpected field \"" + fields[at].first + "\" at position " + std::to_string(at);
    }
    return {};
}

} // namespace

std::string GameRequest::Field(const std::string& name) const
{
    for (const auto& [fieldName, value] : fields) {
        if (fieldName == name) {
            return value;
        }
    }
    return {};
}

std::vector<std::string> GameServer::ExpectedFields(const std::string& message)
{
    static const std::vector<std::string> kHead = {"version", "abTest", "devOs", "userId"};
    // Puts the four common names before a message's own. Messages that order these names
    // differently are written out in full in the table, because the order is checked.
    auto head = [](std::initializer_list<std::string> rest) {
        std::vector<std::string> names = kHead;
        names.insert(names.end(), rest);
        return names;
    };
    static const std::map<std::string, std::vector<std::string>> kFields = {
        {kAreaMessage, {}},
        {"GeneralClientServer/loginStepLog",
         {"version", "devOs", "abTest", "userId", "uuid", "devVer", "device", "mobile", "deviceTime", "batch",
          "step", "outTime", "?attr"}},
        {"GeneralClientServer/playerInfoReport", {"userId", "info"}},
        {"GeneralClientServer/checkpointLog",
         head({"mode", "checkpointId", "state", "startTime", "endTime", "useTime", "attr", "attr1"})},
        {"GeneralClientServer/watchingVideoLog",
         {"devOs", "version", "abTest", "userId", "type", "obj", "isFinish"}},
        {"GeneralClientServer/shopLog", head({"shopId", "amount"})},
        {"GeneralClientServer/itemConsumeLog",
         head({"checkpointId", "itemId", "itemType", "sourceId", "quantity"})},
        {"GeneralClientServer/itemGetLog",
         head({"checkpointId", "itemId", "itemType", "sourceId", "quantity"})},
        {"QzClientServer/gunLevel", head({"gunId", "level"})},
        {"QzClientServer/screenLog", head({"type", "sceneId"})},
        {"QzClientServer/diamondLog", head({"type", "sourceId", "diamondNum"})},
        {"QzClientServer/buyLog", head({"type", "sceneId", "?shopId"})},
        {"QzClientServer/safeBoxLog", head({"type", "state", "diamondNum"})},
    };
    const auto found = kFields.find(message);
    // The placeholder holds characters that IsName refuses, so no received field can match it and
    // CheckFields reports every unknown message as an error.
    return found == kFields.end() ? std::vector<std::string>{"<unknown message>"} : found->second;
}

GameServer::GameServer()
{
    // Both handlers capture this, so the object must stay where it is while the server runs;
    // copying is deleted in the class.
    m_Http.RoutePrefix("/Api/", [this](const RecordedRequest& request) { return Answer(request, false); });
    m_Http.RoutePrefix("/Info/Api/",
                       [this](const RecordedRequest& request) { return Answer(request, true); });
}

std::string GameServer::SettingsJson() const
{
    // The pieces are joined without JSON escaping, so the addresses and the key must hold no
    // quotes or backslashes.
    return R"({"server": {"useTest": false, "production": {"url": ")" + ApiBase() + R"(", "urlinfo": ")" +
           InfoBase() + R"(", "key": ")" + kTestKey +
           R"("}}, "userId": "00000000000000000001", "mobile": "13800000000"})";
}

void GameServer::SetAccepting(bool accepting)
{
    std::lock_guard lock(m_Mutex);
    m_Accepting = accepting;
}

void GameServer::SetAreaReply(std::string body)
{
    std::lock_guard lock(m_Mutex);
    m_AreaReply = std::move(body);
}

ServerReply GameServer::Answer(const RecordedRequest& request, bool info)
{
    GameRequest report;
    // Drops the base from the path: "/Info/Api/" is 10 characters and "/Api/" is 5, so
    // "/Api/QzClientServer/buyLog" leaves "QzClientServer/buyLog".
    report.message = request.path.substr(info ? 10 : 5);
    report.time = request.Param("time");
    report.data = request.Param("data");
    report.fields = SplitFields(report.data);
    // The hash covers the decoded data, directly followed by time and key with no separators, so a
    // client must sign the text before URL encoding.
    report.signatureOk =
        request.Param("g") == "11" && request.Param("sign") == Md5Hex(report.data + report.time + kTestKey);
    report.fieldError = CheckFields(report.message, report.fields);
    // Read before m_Mutex is taken, so the HTTP server's own lock is not nested inside this one. A
    // delay or a trickle does not count as spoiling the reply.
    const ServerFaults faults = m_Http.Faults();
    const bool delivered = !faults.garbage && !faults.drop && faults.status == 0;

    std::lock_guard lock(m_Mutex);
    const bool ok = report.signatureOk && report.fieldError.empty() && m_Accepting;
    // A report can be well-formed and answered with status 1 yet not count as accepted, because a
    // fault keeps that answer from the client. Tests of resending rely on this difference.
    report.accepted = ok && delivered;
    m_Received.push_back(report);
    ServerReply reply;
    reply.contentType = "application/json";
    // The area body is sent only if the checks passed and the server is accepting; otherwise the
    // area request is rejected like any other message.
    reply.body = report.message == kAreaMessage && ok ? m_AreaReply : ok ? kAccepted : kRejected;
    return reply;
}

std::vector<GameRequest> GameServer::Received() const
{
    std::lock_guard lock(m_Mutex);
    return m_Received;
}

std::vector<GameRequest> GameServer::Received(const std::string& message) const
{
    std::vector<GameRequest> matching;
    // Received() returns a copy and has released the lock by now, so moving reports out of it
    // leaves m_Received untouched.
    for (GameRequest& report : Received()) {
        if (report.message == message) {
            matching.push_back(std::move(report));
        }
    }
    return matching;
}

std::vector<GameRequest> GameServer::Accepted(const std::string& message) const
{
    std::vector<GameRequest> matching;
    for (GameRequest& report : Received(message)) {
        if (report.accepted) {
            matching.push_back(std::move(report));
        }
    }
    return matching;
}

std::size_t GameServer::ReceivedCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Received.size();
}

bool GameServer::WaitForAccepted(const std::string& message, std::size_t count, double seconds) const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Polls every 5 ms and looks before checking the time, so even zero seconds gives one look and
    // a count of 0 succeeds at once. Success means the report was recorded; its reply may still be
    // on the way to the client.
    while (Accepted(message).size() < count) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace testing_support
