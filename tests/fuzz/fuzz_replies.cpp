// Server replies: the status check, the price tier and the JSON reading of a reply take any bytes.
#include "FuzzSupport.h"
#include "engine/system/JsonSyntax.h"
#include "game/net/NetWorkMessages.h"
#include "game/net/NetWorkRequest.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    const std::string_view reply = fuzz::Text(data, size);
    const std::string status = game::NetWorkRequest::Status(reply);
    if (status.size() != 1 && status != game::NetWorkRequest::kNoStatus) {
        std::abort();
    }
    (void)game::NetWorkMessages::PriceTier(reply);
    (void)game::NetWorkRequest::ForLog(reply);
    if (const auto json = engine::TryParseJson<nlohmann::json>(reply)) {
        (void)json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
