#include "game/model/IOUtil.h"

#include "engine/system/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view operation, const fs::path& path, const std::string& reason)
{
    throw IOUtilError("IOUtil::" + std::string(operation) + " \"" + path.string() + "\": " + reason);
}

std::string ErrnoText()
{
    return std::generic_category().message(errno);
}

// The kind of file at `path`, with not_found for a missing one; any other failure to look is an error.
fs::file_type TypeAt(std::string_view operation, const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error && status.type() != fs::file_type::not_found) {
        Fail(operation, path, error.message());
    }
    return status.type();
}

// Whether `inner` is `outer` or lies below it, once both are made absolute.
bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    std::error_code innerError;
    std::error_code outerError;
    // A trailing separator leaves an empty last part, which would never match.
    const fs::path innerPath = fs::weakly_canonical(inner, innerError).lexically_normal();
    fs::path outerPath = fs::weakly_canonical(outer, outerError).lexically_normal();
    if (!outerPath.has_filename()) {
        outerPath = outerPath.parent_path();
    }
    if (innerError || outerError) {
        return false;
    }
    return std::mismatch(outerPath.begin(), outerPath.end(), innerPath.begin(), innerPath.end()).first ==
           outerPath.end();
}

} // namespace

std::string IOUtil::GetFileText(const fs::path& path)
{
    try {
        return engine::ReadFileIfPresent(path).value_or(std::string());
    } catch (const engine::FileReadError& error) {
        throw IOUtilError("IOUtil::GetFileText: " + std::string(error.what()));
    }
}

void IOUtil::CreateTextFile(const fs::path& path, std::string_view content)
{
    DeleteFile(path);
    std::error_code error;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), error);
        if (error) {
            Fail("CreateTextFile", path, "cannot make its folder: " + error.message());
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Fail("CreateTextFile", path, "cannot create it: " + ErrnoText());
    }
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.flush();
    if (!file) {
        Fail("CreateTextFile", path, "writing failed: " + ErrnoText());
    }
}

void IOUtil::DeleteFile(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return;
    }
    if (error) {
        Fail("DeleteFile", path, error.message());
    }
    if (status.type() == fs::file_type::directory) {
        Fail("DeleteFile", path, "it is a folder, not a file");
    }
    fs::remove(path, error);
    if (error) {
        Fail("DeleteFile", path, error.message());
    }
}

void IOUtil::CopyDirectory(const fs::path& source, const fs::path& destination)
{
    const fs::file_type type = TypeAt("CopyDirectory", source);
    if (type == fs::file_type::not_found) {
        return;
    }
    if (type != fs::file_type::directory) {
        Fail("CopyDirectory", source, "it is not a folder");
    }
    if (IsWithin(destination, source)) {
        Fail("CopyDirectory", source, "the destination \"" + destination.string() + "\" lies inside it");
    }
    std::error_code error;
    fs::create_directories(destination, error);
    if (error) {
        Fail("CopyDirectory", destination, "cannot make the destination folder: " + error.message());
    }
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) {
        Fail("CopyDirectory", source,
             "copying to \"" + destination.string() + "\" failed: " + error.message());
    }
}

} // namespace game
