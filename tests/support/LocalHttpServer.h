#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// One request as the server received it.
struct RecordedRequest
{
    std::string method;
    std::string path;
    // The raw query text after "?", not decoded ("" when there is none).
    std::string query;
    std::string body;
    std::string contentType;
    // Query parameters and, for form POSTs, the form's fields, decoded; a name given twice keeps the last.
    std::map<std::string, std::string> params;

    std::string Param(const std::string& name) const
    {
        auto found = params.find(name);
        return found == params.end() ? std::string() : found->second;
    }
};

// What a route answers.
struct ServerReply
{
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // More headers of the reply ("Location" of a redirect ...).
    std::map<std::string, std::string> headers;
};

// Faults the server plays on the requests whose path begins with `pathPrefix` (every path when empty).
struct ServerFaults
{
    std::string pathPrefix;
    // Seconds to wait before answering.
    double slowSeconds = 0.0;
    // The body is replaced by bytes that are no reply of any route (same status).
    bool garbage = false;
    // The headers and half the body go out, then the connection is closed.
    bool drop = false;
    // Every reply gets this status instead of the route's (0: the route's own).
    int status = 0;
    // The body goes out in pieces of this many bytes with `tricklePause` seconds between them (0: at once).
    std::size_t trickleBytes = 0;
    double tricklePause = 0.0;
    // The reply comes chunked, with no length, and its body repeats without end until the client leaves.
    bool endless = false;
};

// A local HTTP server for tests (cpp-httplib) on 127.0.0.1 and a free port, answering from a thread of its
// own. Routes map a path (exactly, or the longest matching prefix) to a handler for any method; unrouted
// paths answer 404. Every request is recorded. Faults switch at run time, from any thread; `SetDown(true)`
// stops listening (connections are refused) until `SetDown(false)` listens again on the same port.
class LocalHttpServer
{
public:
    using Handler = std::function<ServerReply(const RecordedRequest&)>;

    // Starts listening; throws std::runtime_error when no port can be bound.
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    // BaseUrl() + path ("/Api/x" -> "http://127.0.0.1:PORT/Api/x").
    std::string Url(std::string_view path) const;

    void Route(const std::string& path, Handler handler);
    void Route(const std::string& path, ServerReply reply);
    // Every path that begins with `prefix` and has no longer route of its own.
    void RoutePrefix(const std::string& prefix, Handler handler);
    // Answers each file below `folder` at `prefix` + its relative path ("/QZGame/" + "Datas/a.txt").
    void ServeFolder(const std::string& prefix, const std::string& folder);

    void SetFaults(ServerFaults faults);
    ServerFaults Faults() const;
    void ClearFaults();
    // Shorthands that change one fault for every path.
    void SetSlow(double seconds);
    void SetGarbage(bool on);
    void SetDrop(bool on);
    void SetStatus(int status);
    void SetDown(bool down);
    bool IsDown() const;

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    // The requests to paths that begin with `path`.
    std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
    void ClearRequests();
    // Waits until at least `count` requests were recorded or `seconds` passed; returns whether they were.
    bool WaitForRequests(std::size_t count, double seconds) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace testing_support
