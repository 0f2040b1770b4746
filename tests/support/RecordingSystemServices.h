#pragma once

#include "engine/system/SystemServices.h"

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// System services that keep the addresses they were asked to open instead of starting a browser.
class RecordingSystemServices : public engine::SystemServices
{
public:
    std::string SystemName() const override { return "Linux 6.1"; }
    bool OpenUrl(std::string_view url) override
    {
        Opened.emplace_back(url);
        return true;
    }

    std::vector<std::string> Opened;
};

} // namespace testing_support
