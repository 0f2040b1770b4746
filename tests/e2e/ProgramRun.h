#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// What a run of the built program gave back.
struct ProgramResult
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A fresh home for the program: a temp folder with `data/` as its data folder and `config/` as its
// XDG_CONFIG_HOME, so that no run reads or writes the user's own files.
class ProgramHome
{
public:
    const std::filesystem::path& Path() const { return m_Folder.Path(); }
    std::filesystem::path DataDir() const { return Path() / "data"; }

    // Writes `text` to a file of that name in the home and returns its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) const;

    // Runs the program with `--data-dir <home>/data` (unless `withDataDir` is false) and then `arguments`,
    // and waits for it to end.
    ProgramResult Run(const std::vector<std::string>& arguments, bool withDataDir = true) const;

private:
    testing_support::TempFolder m_Folder;
};

} // namespace e2e
