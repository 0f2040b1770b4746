// The report queue loader over a hostile store: whatever the counters and records hold, loading costs what
// is stored, keeps the records in index order, and pushing and popping afterwards keeps the store and the
// queue in step. The input holds lines "key=value" (text) or "key#number" (int) below the queue "Q".
#include "FuzzSupport.h"
#include "engine/storage/MemoryStore.h"
#include "engine/system/JsonSyntax.h"
#include "game/net/NetWorkQueue.h"

#include <charconv>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    engine::MemoryStore store;
    std::string_view text = fuzz::Text(data, size);
    std::size_t lines = 0;
    while (!text.empty() && lines++ < 2000) {
        auto [line, rest] = fuzz::SplitAt(text, '\n');
        text = rest;
        if (auto [key, value] = fuzz::SplitAt(line, '='); !value.empty()) {
            store.SetString("Q." + std::string(key), value);
        } else if (auto [name, number] = fuzz::SplitAt(line, '#'); !number.empty()) {
            std::int32_t parsed = 0;
            std::from_chars(number.data(), number.data() + number.size(), parsed);
            store.SetInt("Q." + std::string(name), parsed);
        }
    }
    const auto readable = [](std::string_view record) {
        const auto json = engine::TryParseJson<nlohmann::json>(record);
        return json && json->is_object();
    };
    std::size_t count = 0;
    {
        game::NetWorkQueue queue(store, "Q", readable, 50);
        if (queue.Count() > 50) {
            std::abort();
        }
        queue.Push("{\"a\":1}");
        queue.Supersede("{\"b\":2}");
        queue.Pop();
        count = queue.Count();
    }
    game::NetWorkQueue reopened(store, "Q", readable, 50);
    if (reopened.Count() != count) {
        std::abort();
    }
    return 0;
}
