/*
 * Runs libcurl's global setup behind a once flag, so every client can call it before making
 * handles; threads that arrive during the first call wait until it has finished.
 */
#include "engine/net/CurlSupport.h"

#include "engine/core/Log.h"

#include <curl/curl.h>
#include <mutex>

namespace engine::net_detail {

void InitCurl()
{
    static std::once_flag s_Once;
    std::call_once(s_Once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if ((info->features & CURL_VERSION_ASYNCHDNS) == 0) {
            Log::Warning("libcurl " + std::string(info->version) +
                         " has no asynchronous name resolver: a slow DNS lookup will hold up a frame");
        }
    });
}

} // namespace engine::net_detail
