#include "LocalHttpServer.h"

#include "engine/system/FileRead.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <httplib.h>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <utility>

namespace testing_support {

namespace {

constexpr const char* kHost = "127.0.0.1";
// Enough workers that a test can hold many slow requests open at once.
constexpr size_t kWorkers = 32;
constexpr const char* kGarbage = "\x01\x7f<<garbage: no reply of this server>>\xff\xfe";

RecordedRequest Record(const httplib::Request& request)
{
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    // The raw query comes from the target, because the params further down have already been
    // decoded.
    auto question = request.target.find('?');
    if (question != std::string::npos) {
        record.query = request.target.substr(question + 1);
    }
    record.body = request.body;
    record.contentType = request.get_header_value("Content-Type");
    for (const auto& [name, value] : request.params) {
        record.params[name] = value;
    }
    return record;
}

// A request left without a reply would go out as an empty "200"; one the server stops on is cut off after
// its headers instead, as a server that goes away leaves it.
void CutOff(httplib::Response& response)
{
    response.status = 503;
    // Announces a body of one byte and then refuses to supply it, so the client sees headers
    // followed by a broken body.
    response.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
}

// A file below a served folder; a folder or an unreadable file is served as missing.
std::optional<std::string> ReadServedFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        return std::nullopt;
    }
    try {
        return engine::ReadFileIfPresent(path);
    } catch (const engine::FileReadError&) {
        return std::nullopt;
    }
}

// httplib listens with a backlog of 5, so a burst of connections beyond that waits for the SYN to be sent
// again (a second); the listening socket is given the system's largest backlog instead.
class WideServer : public httplib::Server
{
public:
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

} // namespace

struct LocalHttpServer::Impl
{
    // Guards the routes, faults, requests and the two flags. The port, server and thread belong to
    // Listen and Stop, which use them outside the lock.
    mutable std::mutex mutex;
    // Waiters for requests and waiters in Pause share this variable with different conditions, so
    // it must be signalled with notify_all; notify_one could wake the wrong one.
    mutable std::condition_variable changed;
    std::map<std::string, Handler> routes;
    std::vector<std::pair<std::string, Handler>> prefixRoutes;
    ServerFaults faults;
    std::vector<RecordedRequest> requests;
    // Changes only after a stop or a restart has finished, so it stays true when binding the port
    // again throws.
    bool down = false;
    // Set while the server stops or is down: waits of a fault end at once, also those of requests the
    // workers take up only after the stop began.
    bool stopping = false;

    // Kept across a stop, so that a restart binds the same number and addresses already handed out
    // stay valid.
    int port = 0;
    std::unique_ptr<WideServer> server;
    std::thread thread;

    void Listen(bool anyPort);
    void Stop();
    void Handle(const httplib::Request& request, httplib::Response& response);
    Handler FindHandler(const std::string& path) const;
    // Waits up to `seconds`; false when the server stopped meanwhile.
    bool Pause(double seconds);
    void Answer(const ServerReply& reply, const ServerFaults& faults, httplib::Response& response);
};

void LocalHttpServer::Impl::Listen(bool anyPort)
{
    {
        std::lock_guard lock(mutex);
        stopping = false;
    }
    server = std::make_unique<WideServer>();
    // httplib takes ownership of the queue it is given.
    server->new_task_queue = [] {
        return new httplib::ThreadPool(kWorkers);
    };
    // A fresh connection's first request may come a while after the connection (the game's client moves
    // its transfers on once a frame): the server waits up to a second for it, where a shorter wait closed
    // connections on a loaded machine before their request ("Empty reply from server"). Every reply closes
    // its connection, so no worker waits on an idle kept-alive one and a stop is quick.
    server->set_keep_alive_timeout(1);
    server->set_tcp_nodelay(true);
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    server->Get(".*", handle).Post(".*", handle).Put(".*", handle).Delete(".*", handle).Patch(".*", handle);
    server->Options(".*", handle);
    if (anyPort) {
        port = server->bind_to_any_port(kHost);
        if (port <= 0) {
            throw std::runtime_error("LocalHttpServer: no free port on 127.0.0.1");
        }
    } else if (!server->bind_to_port(kHost, port)) {
        throw std::runtime_error("LocalHttpServer: port " + std::to_string(port) + " cannot be bound again");
    }
    server->WidenBacklog();
    thread = std::thread([raw = server.get()] { raw->listen_after_bind(); });
    // A stop before the accept loop runs would be missed and leave the thread listening for good.
    for (int i = 0; i < 5000 && !server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The order matters: the flag and the signal first release workers held in a fault's wait, then
// the accept loop ends and the thread is joined, and only then is the server destroyed. The lock
// is dropped before joining because workers need it to finish. A second call finds no server and
// no thread and does nothing, as when a server that is down is destroyed.
void LocalHttpServer::Impl::Stop()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (server) {
        server->stop();
    }
    if (thread.joinable()) {
        thread.join();
    }
    server.reset();
}

// Returns a copy, so the handler can run after the lock is released, even if its route is replaced
// meanwhile. The result is empty when nothing matches.
LocalHttpServer::Handler LocalHttpServer::Impl::FindHandler(const std::string& path) const
{
    std::lock_guard lock(mutex);
    auto exact = routes.find(path);
    if (exact != routes.end()) {
        return exact->second;
    }
    const Handler* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, handler] : prefixRoutes) {
        // With "/" and "/Api/" registered, "/Api/x" goes to the second, as 5 characters beat 1.
        // The null check lets an empty prefix match, whose length 0 would not exceed the starting
        // 0.
        if (path.rfind(prefix, 0) == 0 && (best == nullptr || prefix.size() > bestLength)) {
            best = &handler;
            bestLength = prefix.size();
        }
    }
    return best ? *best : Handler();
}

bool LocalHttpServer::Impl::Pause(double seconds)
{
    std::unique_lock lock(mutex);
    // wait_for returns the value of the condition, so true from it means a stop; hence the
    // negation. Signals for new requests wake the wait too, but the condition sends it back to
    // sleep for the remaining time.
    return !changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
}

void LocalHttpServer::Impl::Handle(const httplib::Request& request, httplib::Response& response)
{
    RecordedRequest record = Record(request);
    ServerFaults active;
    {
        std::lock_guard lock(mutex);
        // Recorded before any delay, so a test can wait for a slow request to arrive and act while
        // it is still unanswered.
        requests.push_back(record);
        if (record.path.rfind(faults.pathPrefix, 0) == 0) {
            // The request keeps this copy to its end, so switching faults later does not change a
            // reply under way. Without a prefix match the defaults remain, which mean no fault.
            active = faults;
        }
    }
    changed.notify_all();
    // A request interrupted here never reaches its handler, though it has been recorded.
    if (active.slowSeconds > 0.0 && !Pause(active.slowSeconds)) {
        CutOff(response);
        return;
    }
    Handler handler = FindHandler(record.path);
    ServerReply reply =
        handler ? handler(record) : ServerReply{404, "no route for " + record.path, "text/plain", {}};
    Answer(reply, active, response);
}

void LocalHttpServer::Impl::Answer(const ServerReply& reply, const ServerFaults& active,
                                   httplib::Response& response)
{
    response.status = active.status != 0 ? active.status : reply.status;
    response.set_header("Connection", "close");
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    auto body = std::make_shared<std::string>(active.garbage ? std::string(kGarbage) : reply.body);
    if (active.drop) {
        response.set_content_provider(body->size(), reply.contentType,
                                      [body](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset == 0 && body->size() > 1) {
                                              sink.write(body->data(), body->size() / 2);
                                          }
                                          return false;
                                      });
        return;
    }
    if (active.endless) {
        auto piece = std::make_shared<std::string>();
        while (piece->size() < 64 * 1024) {
            *piece += body->empty() ? std::string("x") : *body;
        }
        response.set_chunked_content_provider(
            reply.contentType, [this, piece](size_t, httplib::DataSink& sink) {
                return Pause(0.0) && sink.write(piece->data(), piece->size());
            });
        return;
    }
    if (active.trickleBytes == 0) {
        response.set_content(*body, reply.contentType);
        return;
    }
    size_t piece = active.trickleBytes;
    double pause = active.tricklePause;
    response.set_content_provider(body->size(), reply.contentType,
                                  [this, body, piece, pause](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset > 0 && !Pause(pause)) {
                                          return false;
                                      }
                                      size_t count = std::min(piece, body->size() - offset);
                                      return sink.write(body->data() + offset, count);
                                  });
}

LocalHttpServer::LocalHttpServer() : m_Impl(std::make_unique<Impl>())
{
    m_Impl->Listen(true);
}

LocalHttpServer::~LocalHttpServer()
{
    // Joins the thread before Impl goes away, as the handlers use its members until they finish.
    m_Impl->Stop();
}

int LocalHttpServer::Port() const
{
    return m_Impl->port;
}

std::string LocalHttpServer::BaseUrl() const
{
    return std::string("http://") + kHost + ":" + std::to_string(m_Impl->port);
}

std::string LocalHttpServer::Url(std::string_view path) const
{
    return BaseUrl() + std::string(path);
}

void LocalHttpServer::Route(const std::string& path, Handler handler)
{
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->routes[path] = std::move(handler);
}

void LocalHttpServer::Route(const std::string& path, ServerReply reply)
{
    Route(path, [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void LocalHttpServer::RoutePrefix(const std::string& prefix, Handler handler)
{
    std::lock_guard lock(m_Impl->mutex);
    auto& list = m_Impl->prefixRoutes;
    // Removes an earlier handler for the same prefix. FindHandler keeps the first of equal
    // lengths, so without this the old one would go on winning.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == prefix; }),
        list.end());
    list.emplace_back(prefix, std::move(handler));
}

void LocalHttpServer::ServeFolder(const std::string& prefix, const std::string& folder)
{
    RoutePrefix(prefix, [prefix, folder](const RecordedRequest& request) {
        std::string relative = request.path.substr(prefix.size());
        if (relative.find("..") != std::string::npos) {
            return ServerReply{403, "no way out of the folder", "text/plain", {}};
        }
        // A path joined to a leading "/" would replace the folder instead of going below it.
        relative.erase(0, relative.find_first_not_of('/'));
        std::optional<std::string> bytes = ReadServedFile(std::filesystem::path(folder) / relative);
        return bytes ? ServerReply{200, *bytes, "application/octet-stream", {}}
                     : ServerReply{404, "no file " + relative, "text/plain", {}};
    });
}

void LocalHttpServer::SetFaults(ServerFaults faults)
{
    std::lock_guard lock(m_Impl->mutex);
    // Replaces the whole set, so fields left at their defaults switch off faults set earlier; the
    // shorthands below change one field and keep the rest.
    m_Impl->faults = std::move(faults);
}

ServerFaults LocalHttpServer::Faults() const
{
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->faults;
}

void LocalHttpServer::ClearFaults()
{
    SetFaults({});
}

void LocalHttpServer::SetSlow(double seconds)
{
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->faults.slowSeconds = seconds;
}

void LocalHttpServer::SetGarbage(bool on)
{
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->faults.garbage = on;
}

void LocalHttpServer::SetDrop(bool on)
{
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->faults.drop = on;
}

void LocalHttpServer::SetStatus(int status)
{
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->faults.status = status;
}

void LocalHttpServer::SetDown(bool down)
{
    // Listening twice would assign over a running thread, which terminates the program, so asking
    // for the current state does nothing.
    if (down == IsDown()) {
        return;
    }
    if (down) {
        // Stop and Listen take the mutex themselves, so it must not be held here; it is locked
        // only afterwards to set the flag.
        m_Impl->Stop();
    } else {
        m_Impl->Listen(false);
    }
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->down = down;
}

bool LocalHttpServer::IsDown() const
{
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->down;
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const
{
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->requests;
}

std::size_t LocalHttpServer::RequestCount() const
{
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->requests.size();
}

std::vector<RecordedRequest> LocalHttpServer::RequestsTo(std::string_view path) const
{
    std::lock_guard lock(m_Impl->mutex);
    std::vector<RecordedRequest> found;
    // Compares beginnings only, so "/Api" also finds "/ApiOther"; end the path with "/" to stay
    // within one folder.
    std::copy_if(m_Impl->requests.begin(), m_Impl->requests.end(), std::back_inserter(found),
                 [path](const RecordedRequest& request) { return request.path.rfind(path, 0) == 0; });
    return found;
}

void LocalHttpServer::ClearRequests()
{
    std::lock_guard lock(m_Impl->mutex);
    // Also restarts the counting, since WaitForRequests compares with the size of this list.
    m_Impl->requests.clear();
}

bool LocalHttpServer::WaitForRequests(std::size_t count, double seconds) const
{
    std::unique_lock lock(m_Impl->mutex);
    // Counts all requests since the last clear, not just new ones, and returns at once when there
    // are enough. The last one may not have been answered yet.
    return m_Impl->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [&] { return m_Impl->requests.size() >= count; });
}

} // namespace testing_support
