/*
 * Reads a file's text through ReadFile and rethrows its FileReadError as JsonFileError, message
 * unchanged.
 */
#include "engine/system/JsonFile.h"

#include "engine/system/FileRead.h"

namespace engine {

std::string ReadTextFile(const std::filesystem::path& path, std::string_view what)
{
    try {
        return ReadFile(path, what);
    } catch (const FileReadError& error) {
        throw JsonFileError(error.what());
    }
}

} // namespace engine
