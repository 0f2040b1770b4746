#include "engine/system/JsonFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

std::string ReadTextFile(const std::filesystem::path& path, std::string_view what)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw JsonFileError(path.string() + ": the " + std::string(what) + " is a folder, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw JsonFileError(path.string() + ": cannot open the " + std::string(what) + ": " +
                            std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw JsonFileError(path.string() + ": cannot read the " + std::string(what));
    }
    return text.str();
}

} // namespace engine
