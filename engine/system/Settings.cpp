/*
 * Keeps the settings as one JSON object tree behind a private pointer. Files and texts are parsed
 * and merged into it in call order, so later ones win, and ApplyEnvironment belongs after them,
 * because a later merge could replace its keys. The getters all resolve dotted paths through
 * Lookup and fall back when the value is absent or has the wrong type. One program-wide instance
 * is reached through Current and replaced by Install.
 */
#include "engine/system/Settings.h"

#include "engine/system/JsonParse.h"

namespace engine {

struct Settings::Values
{
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
};

namespace {

// Recurses while both sides hold an object. {"a": {"x": 1}} under {"a": {"y": 2}} gives both x and
// y, while an overlay of {"a": null} replaces the whole object. `base` must itself be an object.
void MergeOver(nlohmann::ordered_json& base, const nlohmann::ordered_json& overlay)
{
    for (const auto& [key, value] : overlay.items()) {
        auto existing = base.find(key);
        if (existing != base.end() && existing->is_object() && value.is_object()) {
            MergeOver(*existing, value);
        } else {
            base[key] = value;
        }
    }
}

// Takes one name per round: "server.test.url" steps through server, test and url. An empty path
// gives the root, and a key that itself contains a dot cannot be reached. The pointer leads into
// `root`, so a later merge may invalidate it.
const nlohmann::ordered_json* Lookup(const nlohmann::ordered_json& root, std::string_view path)
{
    const nlohmann::ordered_json* node = &root;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string_view name = path.substr(0, dot);
        if (!node->is_object()) {
            return nullptr;
        }
        auto child = node->find(name);
        if (child == node->end()) {
            return nullptr;
        }
        node = &*child;
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return node;
}

std::unique_ptr<Settings>& CurrentSettings()
{
    static std::unique_ptr<Settings> current = std::make_unique<Settings>();
    return current;
}

} // namespace

Settings::Settings() : m_Values(std::make_unique<Values>()) {}
// Defined here because Values is incomplete in the header, and unique_ptr needs the full type to
// delete it.
Settings::~Settings() = default;
// The source is left without Values, which the other methods dereference, so it may then only be
// assigned to or destroyed.
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

void Settings::MergeFile(const std::filesystem::path& path)
{
    MergeText(ReadTextFile(path, "settings file"), path.string());
}

void Settings::MergeText(std::string_view text, const std::string& source)
{
    // Parsing and the object check both finish before the merge, so a rejected text leaves the
    // values as they were.
    nlohmann::ordered_json parsed = ParseJsonText(text, source);
    if (!parsed.is_object()) {
        throw JsonFileError(source + ": settings must be a JSON object ({\"title\": ...}), not " +
                            JsonTypeName(parsed));
    }
    MergeOver(m_Values->root, parsed);
}

void Settings::ApplyEnvironment(const EnvironmentReader& getenv)
{
    const std::pair<const char*, const char*> secrets[] = {{"MERGEFIRE_SIGN_KEY", "key"},
                                                           {"MERGEFIRE_PAY_KEY", "payKey"}};
    constexpr const char* kSets[] = {"production", "test"};
    std::vector<std::pair<const char*, std::string>> given;
    for (const auto& [variable, field] : secrets) {
        if (const char* value = getenv(variable); value && *value) {
            // Copied into a string, as a later getenv call may overwrite the buffer behind the
            // pointer.
            given.emplace_back(field, value);
        }
    }
    if (given.empty()) {
        return;
    }
    // A server set that the files made something other than an object (or null, nothing) cannot take a key;
    // say so before anything changes.
    for (std::string path :
         {std::string("server"), std::string("server.production"), std::string("server.test")}) {
        if (const auto* node = Lookup(m_Values->root, path); node && !node->is_object() && !node->is_null()) {
            throw JsonFileError("settings: \"" + path + "\" must be an object to take the keys from the " +
                                "environment, not " + JsonTypeName(*node));
        }
    }
    // operator[] creates a missing member as null, and indexing a null turns it into an object, so
    // absent server sets come into being here.
    nlohmann::ordered_json& server = m_Values->root["server"];
    for (const auto& [field, value] : given) {
        for (const char* set : kSets) {
            server[set][field] = value;
        }
    }
}

bool Settings::Has(std::string_view path) const
{
    // A member that is present with the value null counts as there.
    return Lookup(m_Values->root, path) != nullptr;
}

std::string Settings::GetString(std::string_view path, std::string_view defaultValue) const
{
    const auto* value = Lookup(m_Values->root, path);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

bool Settings::GetBool(std::string_view path, bool defaultValue) const
{
    const auto* value = Lookup(m_Values->root, path);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

double Settings::GetNumber(std::string_view path, double defaultValue) const
{
    const auto* value = Lookup(m_Values->root, path);
    return value && value->is_number() ? value->get<double>() : defaultValue;
}

std::vector<std::string> Settings::Keys(std::string_view path) const
{
    std::vector<std::string> keys;
    const auto* value = Lookup(m_Values->root, path);
    if (value && value->is_object()) {
        for (const auto& [key, item] : value->items()) {
            keys.push_back(key);
        }
    }
    return keys;
}

const Settings& Settings::Current()
{
    return *CurrentSettings();
}

void Settings::Install(std::unique_ptr<Settings> settings)
{
    // The previous settings are destroyed here, so a reference obtained from Current must not be
    // held across an Install.
    CurrentSettings() = settings ? std::move(settings) : std::make_unique<Settings>();
}

} // namespace engine
