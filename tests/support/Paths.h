#pragma once

#include <string>

namespace testing_support {

// Folder of the test fixtures in the source tree.
inline std::string FixturesDir()
{
    return MF_FIXTURES_DIR;
}

// The shipped assets folder in the source tree.
inline std::string AssetsDir()
{
    return MF_ASSETS_DIR;
}

} // namespace testing_support
