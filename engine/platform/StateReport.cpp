#include "engine/platform/StateReport.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

namespace {

std::vector<std::pair<std::string, StateReport::Field>>& Fields()
{
    static std::vector<std::pair<std::string, StateReport::Field>> fields;
    return fields;
}

auto FindField(std::string_view name)
{
    auto& fields = Fields();
    return std::find_if(fields.begin(), fields.end(),
                        [name](const auto& field) { return field.first == name; });
}

nlohmann::ordered_json FieldValue(const std::string& name, const StateReport::Field& field)
{
    try {
        return nlohmann::ordered_json::parse(field());
    } catch (const std::exception& error) {
        Log::Error("state field \"" + name + "\" failed: " + error.what());
        return nullptr;
    }
}

} // namespace

void StateReport::SetField(std::string name, Field field)
{
    if (auto existing = FindField(name); existing != Fields().end()) {
        existing->second = std::move(field);
        return;
    }
    Fields().emplace_back(std::move(name), std::move(field));
}

void StateReport::RemoveField(std::string_view name)
{
    if (auto existing = FindField(name); existing != Fields().end()) {
        Fields().erase(existing);
    }
}

void StateReport::Clear()
{
    Fields().clear();
}

std::vector<std::string> StateReport::FieldNames()
{
    std::vector<std::string> names;
    for (const auto& [name, field] : Fields()) {
        names.push_back(name);
    }
    return names;
}

std::string StateReport::Text()
{
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    for (const auto& [name, field] : Fields()) {
        report[name] = FieldValue(name, field);
    }
    return report.dump();
}

std::string StateReport::Quote(std::string_view text)
{
    // Messages may carry bytes of a damaged file; they are shown replaced rather than failing the report.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string StateReport::List(const std::vector<std::string>& texts)
{
    return nlohmann::json(texts).dump();
}

std::string StateReport::Number(double value)
{
    return nlohmann::json(value).dump();
}

} // namespace engine
