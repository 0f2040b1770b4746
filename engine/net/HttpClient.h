#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One name/value pair of a form POST or a query; values are encoded when the request is built.
struct HttpFormField
{
    std::string name;
    std::string value;
};

// What a finished transfer hands its completion callback.
struct HttpResponse
{
    // The transfer ran to its end: a reply arrived (whatever its status) or a file was read.
    bool transportOk = false;
    // The HTTP status of the reply; 0 for file URLs and when no reply arrived.
    long status = 0;
    std::string body;
    // libcurl's message when the transport failed ("Couldn't connect to server", "Timeout was reached" ...).
    std::string error;

    // The transport worked and the status is no HTTP error (below 400; a file read counts).
    bool Succeeded() const { return transportOk && status < 400; }
};

// Bytes received so far by a transfer under way, and the size announced for it (-1 while unknown).
struct HttpProgress
{
    std::int64_t done = 0;
    std::int64_t total = -1;

    // done / total, 0 while the size is unknown.
    double Fraction() const
    {
        return total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
    }
};

enum class HttpMethod
{
    Get,
    PostForm
};

// A request as HttpClient::Send takes it. Time-outs of 0 take the settings `http.connectTimeout` and
// `http.timeout` (10 and 30 seconds when not set).
//
// A reply body longer than `maxBodyBytes` (0 takes kDefaultMaxBodyBytes) ends the transfer there: it fails
// with the error "the reply is larger than N bytes" and the bytes taken so far are dropped, so that no
// server can make the program hold more than its caller can use.
struct HttpRequest
{
    static constexpr std::int64_t kDefaultMaxBodyBytes = 512 * 1024;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpFormField> form;
    double connectTimeoutSeconds = 0.0;
    double timeoutSeconds = 0.0;
    std::int64_t maxBodyBytes = 0;
};

// 0 is never a transfer's id.
using HttpRequestId = std::uint64_t;

using HttpCompletion = std::function<void(const HttpResponse&)>;

// Form encoding of one value: letters, digits and "-_.~" stay, a space becomes "+", every other byte "%XX"
// in upper-case hexadecimal ("a b=c&d" -> "a+b%3Dc%26d").
std::string FormEncode(std::string_view text);
// The same with a space as "%20", for a path or query part of a URL.
std::string UrlEncode(std::string_view text);
// name=value pairs joined by "&", names and values form-encoded: the body of a form POST.
std::string FormBody(const std::vector<HttpFormField>& fields);

// HTTP transfers over libcurl's multi interface, driven without waiting: `Poll` moves every transfer on and
// runs the completions of those that ended, on the calling (main) thread. Only http, https and file URLs
// are taken (redirects too), TLS peers and host names are verified. A completion always runs inside a later
// Poll, never inside the call that started the transfer, and never for a cancelled transfer.
//
// A transfer started while a Runtime is current is polled by that runtime once a frame (an input-phase
// hook), and is cancelled without completion when that runtime goes: a program that wants its last
// requests answered calls `WaitAll` before it ends its runtime.
class HttpClient
{
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The instance the game uses, made on first use and kept for the process.
    static HttpClient& Current();

    HttpRequestId Send(HttpRequest request, HttpCompletion completion);
    HttpRequestId Get(std::string url, HttpCompletion completion);
    HttpRequestId PostForm(std::string url, std::vector<HttpFormField> form, HttpCompletion completion);

    // Stops a transfer under way; its completion does not run. False when `id` is not under way.
    bool Cancel(HttpRequestId id);
    void CancelAll();

    bool IsActive(HttpRequestId id) const;
    int ActiveCount() const;
    // Zero bytes of an unknown total for an id that is not under way.
    HttpProgress Progress(HttpRequestId id) const;

    // Moves every transfer on without waiting and runs the completions of those that ended. A call from
    // inside a completion does nothing.
    void Poll();
    // Polls, waiting for network activity in between, until no transfer is under way or `realSeconds` have
    // passed; for the program's end. Returns whether none is left.
    bool WaitAll(double realSeconds);

private:
    struct Impl;
    std::shared_ptr<Impl> m_Impl;
};

} // namespace engine
