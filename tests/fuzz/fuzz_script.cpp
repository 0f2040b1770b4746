// Input scripts: any text parses into timed actions or throws JsonFileError with the file and place.
#include "FuzzSupport.h"
#include "engine/platform/InputScript.h"
#include "engine/system/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    try {
        (void)engine::InputScript::Parse(fuzz::Text(data, size), "script.json");
    } catch (const engine::JsonFileError&) {
    }
    return 0;
}
