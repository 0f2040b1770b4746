#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Rotation helpers in the engine's conventions: left-handed, y up, +z forward, angles in degrees, Euler
// angles applied about z, then x, then y.
class Quaternion
{
public:
    static glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
    // The Euler angles of a rotation, each in [0, 360).
    static glm::vec3 EulerAngles(const glm::quat& rotation);
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    // The rotation that turns +z to `forward` with +y as close to `up` as possible; identity for a zero
    // forward. Forward +z with up +y is the identity.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
    // The angle in degrees between two rotations.
    static float Angle(const glm::quat& a, const glm::quat& b);
};

} // namespace engine
