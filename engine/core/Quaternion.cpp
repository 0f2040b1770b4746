#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Values a rounding step below a full turn read as zero.
    return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}

} // namespace

glm::quat Quaternion::Euler(const glm::vec3& degrees)
{
    glm::quat x = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    glm::quat y = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    glm::quat z = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return y * x * z;
}

glm::vec3 Quaternion::EulerAngles(const glm::quat& rotation)
{
    // With M = Ry * Rx * Rz: M12 = -sin x, (M02, M22) = cos x (sin y, cos y), (M10, M11) = cos x (sin z, cos
    // z). GLM indexes [column][row]. The pitch comes from atan2, which stays exact close to the poles.
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    float x = std::atan2(-m[2][1], cosX);
    float y = 0.0f;
    float z = 0.0f;
    if (cosX > 1e-4f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis, so all of it goes to y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat Quaternion::AngleAxis(float degrees, const glm::vec3& axis)
{
    float length = glm::length(axis);
    if (length < 1e-6f) {
        return Identity();
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat Quaternion::LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    float length = glm::length(forward);
    if (length < 1e-6f) {
        return Identity();
    }
    glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Forward along up: any up at right angles will do.
        glm::vec3 other = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        right = glm::cross(other, f);
    }
    right = glm::normalize(right);
    glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

float Quaternion::Angle(const glm::quat& a, const glm::quat& b)
{
    float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

} // namespace engine
