/*
 * Reads whole files into strings and turns failures into FileReadError. ReadFile builds on
 * ReadFileIfPresent, which checks the path before ReadAll opens it.
 */
#include "engine/system/FileRead.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& path, const std::string& problem)
{
    throw FileReadError(path.string() + ": " + problem);
}

std::string SystemReason(int error)
{
    return std::generic_category().message(error);
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The bytes of a file known to be there; fread and ferror, unlike a stream, tell a read error from the end.
std::string ReadAll(const fs::path& path, std::string_view what)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        Fail(path, "cannot open the " + std::string(what) + ": " + SystemReason(errno));
    }
    std::string bytes;
    char buffer[16384];
    std::size_t got = 0;
    // fread returns 0 both at the end and on an error, so ferror decides afterwards. A short last
    // block is appended by its real length.
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, got);
    }
    if (std::ferror(file.get()) != 0) {
        Fail(path, "cannot read the " + std::string(what) + ": " + SystemReason(errno));
    }
    return bytes;
}

} // namespace

std::optional<std::string> ReadFileIfPresent(const fs::path& path, std::string_view what)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before `error`, which can also be set for a missing file and would turn absence into
    // a throw.
    if (status.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    if (error) {
        Fail(path, "cannot look at the " + std::string(what) + ": " + error.message());
    }
    // On POSIX, fopen can open a folder for reading and fail only at the first read; this gives a
    // clearer message.
    if (status.type() == fs::file_type::directory) {
        Fail(path, "the " + std::string(what) + " is a folder, not a file");
    }
    return ReadAll(path, what);
}

std::string ReadFile(const fs::path& path, std::string_view what)
{
    std::optional<std::string> bytes = ReadFileIfPresent(path, what);
    if (!bytes) {
        // The absence came back as an empty optional, so ENOENT supplies the system's wording.
        Fail(path, "cannot open the " + std::string(what) + ": " + SystemReason(ENOENT));
    }
    return std::move(*bytes);
}

} // namespace engine
