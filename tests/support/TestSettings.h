#pragma once

#include "engine/system/Settings.h"

#include <memory>
#include <string>
#include <string_view>

namespace testing_support {

// Installs program settings read from a JSON text, as the program installs its files' settings; whatever was
// installed before is replaced.
inline void InstallSettings(std::string_view json, const std::string& source = "test settings")
{
    auto settings = std::make_unique<engine::Settings>();
    settings->MergeText(json, source);
    engine::Settings::Install(std::move(settings));
}

// Settings for the length of a test: installed when made, empty settings again when it goes.
class ScopedSettings
{
public:
    explicit ScopedSettings(std::string_view json) { InstallSettings(json); }
    ~ScopedSettings() { engine::Settings::Install(std::make_unique<engine::Settings>()); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
};

} // namespace testing_support
