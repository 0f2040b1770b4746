#include "engine/net/Ping.h"

#include "engine/net/CurlSupport.h"
#include "engine/system/Settings.h"

#include <algorithm>
#include <curl/curl.h>

namespace engine {

namespace {

// The host and port of `address` as a plain http URL, so that only a TCP connection is made (no TLS
// handshake for an https address); "" when it names no host.
std::string ConnectUrl(std::string_view address)
{
    CURLU* url = curl_url();
    std::string text(address);
    std::string result;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_GUESS_SCHEME) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        result = std::string("http://") + host + ":" + port + "/";
    }
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(url);
    return result;
}

} // namespace

struct Ping::Handles
{
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    Handles() : multi(curl_multi_init()), easy(curl_easy_init()) {}
    ~Handles()
    {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
};

Ping::Ping(std::string_view address)
{
    net_detail::InitCurl();
    std::string url = ConnectUrl(address);
    if (url.empty()) {
        m_Done = true;
        m_Error = "no host in the address \"" + std::string(address) + "\"";
        return;
    }
    m_Handles = std::make_unique<Handles>();
    double connectTimeout = Settings::Current().GetNumber("http.connectTimeout", 10.0);
    CURL* easy = m_Handles->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout * 1000.0));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_Handles->errorText);
    curl_multi_add_handle(m_Handles->multi, easy);
    Advance();
}

Ping::~Ping() = default;

void Ping::Advance()
{
    if (m_Done) {
        return;
    }
    int running = 0;
    curl_multi_perform(m_Handles->multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_Handles->multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        m_Done = true;
        if (message->data.result == CURLE_OK) {
            curl_off_t micros = 0;
            curl_easy_getinfo(m_Handles->easy, CURLINFO_CONNECT_TIME_T, &micros);
            m_Time = static_cast<int>(std::max<curl_off_t>(0, (micros + 500) / 1000));
        } else {
            m_Error = m_Handles->errorText[0] != '\0' ? m_Handles->errorText
                                                      : curl_easy_strerror(message->data.result);
        }
    }
    if (m_Done) {
        // Closes the connection at once.
        m_Handles.reset();
    }
}

bool Ping::IsDone()
{
    Advance();
    return m_Done;
}

int Ping::Milliseconds()
{
    Advance();
    return m_Time;
}

} // namespace engine
