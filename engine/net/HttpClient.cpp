#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/CurlSupport.h"
#include "engine/system/Settings.h"

#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <exception>
#include <map>
#include <utility>

namespace engine {

namespace {

// Before the UI's input handling, after the platform's own input hook: replies are in before any Update.
constexpr int kPollOrder = -1000;

struct EasyDeleter
{
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;

// The body of a transfer, taken up to its limit.
struct BodySink
{
    std::string bytes;
    std::size_t limit = 0;
    bool overflowed = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* target)
{
    auto& sink = *static_cast<BodySink*>(target);
    const std::size_t length = size * count;
    if (length > sink.limit - sink.bytes.size()) {
        // Returning less than was handed over makes libcurl end the transfer with a write error.
        sink.overflowed = true;
        return 0;
    }
    sink.bytes.append(data, length);
    return length;
}

std::string TooLarge(std::size_t limit)
{
    return "the reply is larger than " + std::to_string(limit) + " bytes";
}

// The address as an error message names it: without its query, which may carry a request's signature, and
// cut short.
std::string Named(std::string_view url)
{
    constexpr std::size_t kLongest = 200;
    const std::size_t queryAt = url.find_first_of("?#");
    std::string named(url.substr(0, std::min(queryAt, kLongest)));
    if (queryAt > kLongest && url.size() > kLongest) {
        named += "...";
    }
    if (queryAt != std::string_view::npos) {
        named += "?...";
    }
    return named;
}

long Milliseconds(double seconds)
{
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

} // namespace

struct HttpClient::Impl : std::enable_shared_from_this<HttpClient::Impl>
{
    // Ties transfers to the runtime that polls them: held only by that runtime's hook, so it goes with the
    // runtime and takes the transfers started under it along.
    struct RuntimeLink
    {
        std::weak_ptr<Impl> client;
        RuntimeLink() = default;
        RuntimeLink(const RuntimeLink&) = delete;
        RuntimeLink& operator=(const RuntimeLink&) = delete;
        ~RuntimeLink();
    };

    struct Transfer
    {
        HttpRequestId id = 0;
        EasyHandle easy;
        HttpCompletion completion;
        const RuntimeLink* link = nullptr;
        BodySink body;
        HttpResponse response;
        // Set when the transfer could not even start; the next poll reports it.
        std::string startError;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    // Transfers that ended in the poll under way, before their completions ran.
    std::vector<std::unique_ptr<Transfer>> finishing;
    HttpRequestId nextId = 1;
    bool polling = false;
    std::weak_ptr<RuntimeLink> link;
    const Runtime* linkRuntime = nullptr;

    Impl()
    {
        net_detail::InitCurl();
        multi = curl_multi_init();
    }
    ~Impl()
    {
        transfers.clear();
        curl_multi_cleanup(multi);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Remove(Transfer& transfer)
    {
        if (transfer.easy && transfer.startError.empty()) {
            curl_multi_remove_handle(multi, transfer.easy.get());
        }
    }

    const RuntimeLink* LinkToCurrentRuntime();
    HttpRequestId Start(HttpRequest request, HttpCompletion completion);
    std::string Configure(Transfer& transfer, const HttpRequest& request);
    void CollectFinished();
    void Finish(Transfer& transfer, CURLcode result);
    void RunCompletions();
    void Poll();
    void CancelLinked(const RuntimeLink* gone);
};

HttpClient::Impl::RuntimeLink::~RuntimeLink()
{
    if (auto impl = client.lock()) {
        impl->CancelLinked(this);
    }
}

const HttpClient::Impl::RuntimeLink* HttpClient::Impl::LinkToCurrentRuntime()
{
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime) {
        return nullptr;
    }
    std::shared_ptr<RuntimeLink> existing = link.lock();
    if (existing && linkRuntime == runtime) {
        return existing.get();
    }
    auto fresh = std::make_shared<RuntimeLink>();
    fresh->client = weak_from_this();
    runtime->PhaseHooks(FramePhase::Input)
        .Add(
            [fresh] {
                if (auto impl = fresh->client.lock()) {
                    impl->Poll();
                }
            },
            kPollOrder);
    link = fresh;
    linkRuntime = runtime;
    return fresh.get();
}

std::string HttpClient::Impl::Configure(Transfer& transfer, const HttpRequest& request)
{
    const Settings& settings = Settings::Current();
    double connectTimeout = request.connectTimeoutSeconds > 0.0
                                ? request.connectTimeoutSeconds
                                : settings.GetNumber("http.connectTimeout", 10.0);
    double timeout =
        request.timeoutSeconds > 0.0 ? request.timeoutSeconds : settings.GetNumber("http.timeout", 30.0);

    CURL* easy = transfer.easy.get();
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectTimeout)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeout)) == CURLE_OK;
    transfer.body.limit = static_cast<std::size_t>(
        request.maxBodyBytes > 0 ? request.maxBodyBytes : HttpRequest::kDefaultMaxBodyBytes);
    // A reply that announces a larger size is refused before its body comes.
    ok = ok && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(transfer.body.limit)) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.body) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK;
    if (ok && request.method == HttpMethod::PostForm) {
        std::string body = FormBody(request.form);
        // COPYPOSTFIELDS keeps its own copy, so the text need not outlive this call.
        ok = curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) ==
                 CURLE_OK &&
             curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str()) == CURLE_OK;
    }
    if (!ok) {
        return "the HTTP client could not set up a transfer of " + Named(request.url);
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        return "the HTTP client could not start a transfer of " + Named(request.url);
    }
    return {};
}

HttpRequestId HttpClient::Impl::Start(HttpRequest request, HttpCompletion completion)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId++;
    transfer->completion = std::move(completion);
    transfer->link = LinkToCurrentRuntime();
    transfer->easy.reset(curl_easy_init());
    transfer->startError = transfer->easy
                               ? Configure(*transfer, request)
                               : "the HTTP client could not make a transfer of " + Named(request.url);
    HttpRequestId id = transfer->id;
    transfers.emplace(id, std::move(transfer));
    return id;
}

void HttpClient::Impl::Finish(Transfer& transfer, CURLcode result)
{
    HttpResponse& response = transfer.response;
    response.transportOk = result == CURLE_OK;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body.bytes);
    if (transfer.body.overflowed || result == CURLE_FILESIZE_EXCEEDED) {
        response.transportOk = false;
        response.body.clear();
        response.body.shrink_to_fit();
        response.error = TooLarge(transfer.body.limit);
    } else if (!response.transportOk) {
        response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
    }
    curl_multi_remove_handle(multi, transfer.easy.get());
    transfer.easy.reset();
}

void HttpClient::Impl::CollectFinished()
{
    for (auto it = transfers.begin(); it != transfers.end();) {
        if (!it->second->startError.empty()) {
            it->second->response.error = it->second->startError;
            finishing.push_back(std::move(it->second));
            it = transfers.erase(it);
        } else {
            ++it;
        }
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        auto found = transfers.find(transfer->id);
        Finish(*found->second, message->data.result);
        finishing.push_back(std::move(found->second));
        transfers.erase(found);
    }
}

void HttpClient::Impl::RunCompletions()
{
    // The ended transfers stay in `finishing` while their completions run, so that a completion which
    // cancels one of the others (or all, or ends the client or its runtime) keeps that one from running.
    // Nothing adds to `finishing` meanwhile: a Poll from inside a completion does nothing.
    for (std::size_t i = 0; i < finishing.size(); ++i) {
        HttpCompletion completion = std::move(finishing[i]->completion);
        finishing[i]->completion = nullptr;
        if (!completion) {
            continue;
        }
        try {
            completion(finishing[i]->response);
        } catch (const std::exception& error) {
            Log::Error(std::string("HTTP completion failed: ") + error.what());
        } catch (...) {
            Log::Error("HTTP completion failed: unknown exception");
        }
    }
    finishing.clear();
}

void HttpClient::Impl::Poll()
{
    if (polling) {
        return;
    }
    // Keeps the client alive should a completion end it.
    std::shared_ptr<Impl> self = shared_from_this();
    polling = true;
    int running = 0;
    curl_multi_perform(multi, &running);
    CollectFinished();
    RunCompletions();
    polling = false;
}

void HttpClient::Impl::CancelLinked(const RuntimeLink* gone)
{
    for (auto it = transfers.begin(); it != transfers.end();) {
        if (it->second->link == gone) {
            Remove(*it->second);
            it = transfers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& transfer : finishing) {
        if (transfer->link == gone) {
            transfer->completion = nullptr;
        }
    }
}

HttpClient::HttpClient() : m_Impl(std::make_shared<Impl>()) {}

HttpClient::~HttpClient()
{
    CancelAll();
}

HttpClient& HttpClient::Current()
{
    static HttpClient s_Client;
    return s_Client;
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCompletion completion)
{
    return m_Impl->Start(std::move(request), std::move(completion));
}

HttpRequestId HttpClient::Get(std::string url, HttpCompletion completion)
{
    HttpRequest request;
    request.url = std::move(url);
    return Send(std::move(request), std::move(completion));
}

HttpRequestId HttpClient::PostForm(std::string url, std::vector<HttpFormField> form,
                                   HttpCompletion completion)
{
    HttpRequest request;
    request.method = HttpMethod::PostForm;
    request.url = std::move(url);
    request.form = std::move(form);
    return Send(std::move(request), std::move(completion));
}

bool HttpClient::Cancel(HttpRequestId id)
{
    auto found = m_Impl->transfers.find(id);
    if (found != m_Impl->transfers.end()) {
        m_Impl->Remove(*found->second);
        m_Impl->transfers.erase(found);
        return true;
    }
    for (auto& transfer : m_Impl->finishing) {
        if (transfer->id == id && transfer->completion) {
            transfer->completion = nullptr;
            return true;
        }
    }
    return false;
}

void HttpClient::CancelAll()
{
    for (auto& [id, transfer] : m_Impl->transfers) {
        m_Impl->Remove(*transfer);
    }
    m_Impl->transfers.clear();
    for (auto& transfer : m_Impl->finishing) {
        transfer->completion = nullptr;
    }
}

bool HttpClient::IsActive(HttpRequestId id) const
{
    return m_Impl->transfers.count(id) > 0;
}

int HttpClient::ActiveCount() const
{
    return static_cast<int>(m_Impl->transfers.size());
}

HttpProgress HttpClient::Progress(HttpRequestId id) const
{
    HttpProgress progress;
    auto found = m_Impl->transfers.find(id);
    if (found == m_Impl->transfers.end() || !found->second->easy) {
        return progress;
    }
    CURL* easy = found->second->easy.get();
    curl_off_t done = 0;
    curl_off_t total = -1;
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &done);
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    progress.done = done;
    progress.total = total;
    return progress;
}

void HttpClient::Poll()
{
    m_Impl->Poll();
}

bool HttpClient::WaitAll(double realSeconds)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(std::max(0.0, realSeconds)));
    while (true) {
        Poll();
        if (m_Impl->transfers.empty()) {
            return true;
        }
        Clock::duration left = end - Clock::now();
        if (left <= Clock::duration::zero()) {
            return false;
        }
        auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        curl_multi_poll(m_Impl->multi, nullptr, 0, static_cast<int>(std::clamp<long long>(waitMs, 1, 100)),
                        nullptr);
    }
}

} // namespace engine
