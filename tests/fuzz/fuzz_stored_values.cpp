// Stored values of every type over a hostile store: each getter reads its type, or its default for a bool,
// or throws StoredValueError; the player model loads or stops with that error, and a failed load writes
// nothing. The input holds lines "key=value" stored as text, or "key#number" stored as an int.
#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/model/PlayerModel.h"
#include "game/model/StoredValues.h"

#include <charconv>
#include <cstdlib>
#include <memory>

namespace {

void Fill(engine::KeyValueStore& store, std::string_view text)
{
    while (!text.empty()) {
        auto [line, rest] = fuzz::SplitAt(text, '\n');
        text = rest;
        if (auto [key, value] = fuzz::SplitAt(line, '='); value.data() != nullptr && !value.empty()) {
            store.SetString(key, value);
        } else if (auto [name, number] = fuzz::SplitAt(line, '#'); !number.empty()) {
            std::int32_t parsed = 0;
            std::from_chars(number.data(), number.data() + number.size(), parsed);
            store.SetInt(name, parsed);
        }
    }
}

std::size_t Snapshot(const engine::KeyValueStore& store)
{
    std::size_t hash = 0;
    for (const std::string& key : store.KeysStartingWith("")) {
        hash ^= std::hash<std::string>{}(key + store.GetString(key) + std::to_string(store.GetInt(key)));
    }
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    static engine::Runtime s_Runtime;
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>());
    engine::KeyValueStore& store = engine::PlayerPrefs::Store();
    Fill(store, fuzz::Text(data, size));
    game::StoredValues::ClearLoadFailureForTests();
    const std::size_t before = Snapshot(store);
    for (const std::string& key : store.KeysStartingWith("")) {
        (void)game::StoredValues::GetBool(key, true);
        try {
            (void)game::StoredValues::GetDecimal(key, game::Decimal(7));
        } catch (const game::StoredValueError&) {
        }
        try {
            (void)game::StoredValues::GetDateTime(key, engine::DateTime(2024, 1, 1, 0, 0, 0));
        } catch (const game::StoredValueError&) {
        }
        try {
            (void)game::StoredValues::GetIntList(key, {});
        } catch (const game::StoredValueError&) {
        }
    }
    if (Snapshot(store) != before) {
        std::abort();
    }
    game::PlayerModel::ResetInstanceForTests();
    try {
        (void)game::PlayerModel::Instance();
    } catch (const game::StoredValueError&) {
        if (Snapshot(store) != before) {
            std::abort();
        }
    }
    game::PlayerModel::ResetInstanceForTests();
    game::StoredValues::ClearLoadFailureForTests();
    return 0;
}
