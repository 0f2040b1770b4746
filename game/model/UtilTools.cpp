#include "game/model/UtilTools.h"

#include "engine/core/TextParse.h"
#include "engine/render/3d/Camera.h"

#include <array>
#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace game {

namespace {

struct DigestContextDeleter
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::array<unsigned char, 16> Md5Digest(std::string_view text)
{
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    std::array<unsigned char, 16> digest{};
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
        throw std::runtime_error(
            "MD5 is not available from OpenSSL; install its library (run scripts/setup)");
    }
    return digest;
}

} // namespace

std::int64_t UtilTools::GetTimestamp()
{
    return engine::DateTime::UnixSecondsNow();
}

std::optional<std::string> UtilTools::Md5(std::string_view text)
{
    if (IsNullOrEmpty(text)) {
        return std::nullopt;
    }
    return Md5Hex(text);
}

std::string UtilTools::Md5Hex(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(32);
    for (const unsigned char byte : Md5Digest(bytes)) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xF];
    }
    return hex;
}

std::string UtilTools::Md5ToLower(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c >= 'a' && c <= 'z') {
            result += static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            result += static_cast<char>(c - 'A' + 'a');
        } else if (c >= '0' && c <= '9') {
            result += c;
        }
    }
    return result;
}

bool UtilTools::IsNullOrEmpty(std::string_view text)
{
    return engine::Trim(text).empty();
}

std::string UtilTools::ToTimeYYYYMMDD(const engine::DateTime& dateTime)
{
    return dateTime.ToString("yyyy-MM-dd");
}

std::string UtilTools::ToSecond(std::int64_t seconds)
{
    if (seconds < 0) {
        seconds = 0;
    }
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text.data();
}

std::string UtilTools::GetIndex(std::string_view text, std::int64_t index)
{
    if (index < 0 || static_cast<std::uint64_t>(index) >= text.size()) {
        return "ERROR";
    }
    return std::string(1, text[static_cast<std::size_t>(index)]);
}

glm::vec3 UtilTools::WordToCanvasPos(const engine::Camera& camera, const engine::Canvas* /*canvas*/,
                                     const glm::vec3& world)
{
    return camera.WorldToScreenPoint(world);
}

} // namespace game
