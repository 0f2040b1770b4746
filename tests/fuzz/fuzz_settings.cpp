// Settings files: any text merges or throws JsonFileError with the file and place; what merged reads back.
#include "FuzzSupport.h"
#include "engine/system/JsonFile.h"
#include "engine/system/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    engine::Settings settings;
    try {
        settings.MergeText(R"({"server": {"useTest": false}, "http": {"timeout": 30}})", "shipped.json");
        settings.MergeText(fuzz::Text(data, size), "settings.json");
    } catch (const engine::JsonFileError&) {
        return 0;
    }
    for (const char* key :
         {"server.useTest", "http.timeout", "testData", "assetServer", "tokens", "userId"}) {
        (void)settings.GetString(key);
        (void)settings.GetNumber(key, 1.0);
        (void)settings.GetBool(key);
    }
    settings.ApplyEnvironment();
    return 0;
}
