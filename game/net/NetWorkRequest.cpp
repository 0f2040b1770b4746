#include "game/net/NetWorkRequest.h"

#include "engine/net/HttpClient.h"
#include "game/model/UtilTools.h"

namespace game {

std::string NetWorkRequest::Sign(std::string_view data, std::string_view time, std::string_view key)
{
    std::string text;
    text.reserve(data.size() + time.size() + key.size());
    text.append(data).append(time).append(key);
    // Md5 gives nothing only for a blank text; a request always carries a time of digits.
    return UtilTools::Md5ToLower(UtilTools::Md5(text).value_or(""));
}

std::string NetWorkRequest::Address(std::string_view url, std::string_view time, std::string_view data,
                                    std::string_view key)
{
    std::string address;
    address.reserve(url.size() + data.size() * 2 + 80);
    address.append(url).append("?g=").append(std::to_string(kGameId));
    address.append("&time=").append(time);
    address.append("&data=").append(engine::FormEncode(data));
    address.append("&sign=").append(Sign(data, time, key));
    return address;
}

std::string NetWorkRequest::Status(std::string_view body)
{
    return UtilTools::GetIndex(body, 10);
}

std::string NetWorkRequest::ForLog(std::string_view address)
{
    const std::size_t sign = address.find("&sign=");
    if (sign == std::string_view::npos) {
        return std::string(address);
    }
    const std::size_t valueStart = sign + 6;
    const std::size_t valueEnd = address.find('&', valueStart);
    std::string masked(address.substr(0, valueStart));
    masked += "***";
    if (valueEnd != std::string_view::npos) {
        masked.append(address.substr(valueEnd));
    }
    return masked;
}

} // namespace game
