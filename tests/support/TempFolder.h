#pragma once

#include "engine/system/FileRead.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// A fresh folder under the system's temp folder, removed with everything in it when the object goes.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mergefire-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_Path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    // Writes a file below the folder, making its folders.
    void Write(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories((m_Path / relative).parent_path());
        std::ofstream(m_Path / relative, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_Path;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    return engine::ReadFile(path);
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace testing_support
