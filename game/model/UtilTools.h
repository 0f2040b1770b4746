#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace game {

// Small time, text and hashing helpers shared by the models, the windows and the server layer. Times come
// from the current runtime's wall clock, so tests that set the clock see them move.
class UtilTools
{
public:
    UtilTools() = delete;

    // The current time as Unix seconds (UTC), truncated.
    static std::int64_t GetTimestamp();

    // MD5 of the text's bytes as 32 upper-case hexadecimal digits; nothing for an empty or blank text.
    static std::optional<std::string> Md5(std::string_view text);
    // MD5 of any bytes, the empty text included, as 32 upper-case hexadecimal digits.
    static std::string Md5Hex(std::string_view bytes);
    // Swaps the case of every ASCII letter, keeps digits and drops everything else, so an `Md5` digest comes
    // out in lower case.
    static std::string Md5ToLower(std::string_view text);

    // True for an empty text or one of white space only (as engine::IsSpace has it).
    static bool IsNullOrEmpty(std::string_view text);

    // The date as "yyyy-MM-dd": the day key of the daily counters.
    static std::string ToTimeYYYYMMDD(const engine::DateTime& dateTime);

    // Whole minutes and the seconds left over, each at least two digits: 125 gives "02:05", 6000 "100:00".
    // A negative count reads "00:00".
    static std::string ToSecond(std::int64_t seconds);

    // The one character at `index`, or "ERROR" when the text has none there.
    static std::string GetIndex(std::string_view text, std::int64_t index);

    // The world point projected through the camera to screen pixels (from the bottom-left; z the depth in
    // front of the camera). The canvas is not consulted.
    static glm::vec3 WordToCanvasPos(const engine::Camera& camera, const engine::Canvas* canvas,
                                     const glm::vec3& world);
};

} // namespace game
