#pragma once

#include "engine/assets/Resources.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"

#include <memory>
#include <string>
#include <string_view>

namespace model_testing {

// A table read from `text` by the table's own loader, as if it were the shipped file.
template <class Table> Table TableFromText(std::string_view text)
{
    engine::Resources::AddMemoryFile("Datas/" + std::string(Table::kFileName), std::string(text));
    Table table;
    engine::Resources::Reset();
    return table;
}

// A gun catalogue of `count` guns; gun n costs 100 n coins, sells for 10 n and yields 12.5 per tick.
inline std::string WeaponTableText(int count)
{
    std::string text;
    for (int id = 1; id <= count; ++id) {
        const std::string n = std::to_string(id);
        text += "[" + n + "]\n";
        text += "GunID=\"" + n + "\"\nWeaponName=\"Gun" + n + "\"\nWeaponLevel=" + n + "\nGunModel=\"Model" +
                n + "\"\nType=" + std::to_string(1 + id % 4) + "\nDamage=" + std::to_string(10 * id) +
                "\nMagazineSize=12\nFiringRate=30\nAccuracy=40\nPrice_Diamond=5\nAdd_Diamond=2\n" +
                "Interval=3000\nSellGold=\"" + std::to_string(10 * id) + "\"\nOutPut_Gold=\"12.5\"" +
                "\nOutput_Gold_Second=\"" + n + "\"\nPrice_Gold=\"" + std::to_string(100 * id) +
                "\"\nShowDamage=" + n + "\n";
    }
    return text;
}

// Installs an empty in-memory store for the test's lifetime and puts the previous one back after it.
class ScopedMemoryStore
{
public:
    ScopedMemoryStore() : m_Previous(engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>())) {}
    ~ScopedMemoryStore() { engine::PlayerPrefs::Install(std::move(m_Previous)); }
    ScopedMemoryStore(const ScopedMemoryStore&) = delete;
    ScopedMemoryStore& operator=(const ScopedMemoryStore&) = delete;

private:
    std::unique_ptr<engine::KeyValueStore> m_Previous;
};

} // namespace model_testing
