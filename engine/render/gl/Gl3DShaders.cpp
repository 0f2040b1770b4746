#include "engine/render/gl/Gl3DShaders.h"

namespace engine::gl3d_shaders {

// Per vertex: position, normal, texture coordinate. Per instance: the model matrix in four columns, the
// normal matrix in three, the albedo, and the emission with the unlit switch in its alpha.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Model0;
layout(location = 4) in vec4 a_Model1;
layout(location = 5) in vec4 a_Model2;
layout(location = 6) in vec4 a_Model3;
layout(location = 7) in vec3 a_Normal0;
layout(location = 8) in vec3 a_Normal1;
layout(location = 9) in vec3 a_Normal2;
layout(location = 10) in vec4 a_Albedo;
layout(location = 11) in vec4 a_Emission;

uniform mat4 u_ViewProjection;

out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Albedo;
out vec4 v_Emission;

void main()
{
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = mat3(a_Normal0, a_Normal1, a_Normal2) * a_Normal;
    v_Uv = a_Uv;
    v_Albedo = a_Albedo;
    v_Emission = a_Emission;
    gl_Position = u_ViewProjection * world;
}
)";

const std::string_view kMeshFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Albedo;
in vec4 v_Emission;

uniform sampler2D u_Texture;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPosition;
// start, end, on (1) or off (0)
uniform vec3 u_Fog;
uniform vec3 u_FogColor;

layout(location = 0) out vec4 o_Color;

void main()
{
    vec4 albedo = v_Albedo * texture(u_Texture, v_Uv);
    vec3 color = albedo.rgb;
    if (v_Emission.a < 0.5) {
        float lambert = max(dot(normalize(v_Normal), -u_LightDirection), 0.0);
        color *= u_Ambient + u_LightColor * lambert;
    }
    color += v_Emission.rgb;
    if (u_Fog.z > 0.5) {
        float distance = length(v_WorldPosition - u_CameraPosition);
        float clear = clamp((u_Fog.y - distance) / max(u_Fog.y - u_Fog.x, 0.0001), 0.0, 1.0);
        color = mix(u_FogColor, color, clear);
    }
    o_Color = vec4(color, albedo.a);
}
)";

// One triangle that covers the viewport, from the vertex number alone; v_Ndc runs -1..1 across it.
const std::string_view kFullScreenVertex = R"(
out vec2 v_Ndc;

void main()
{
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_Ndc = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The full-screen triangle on the far plane, so that the sky drawn after the opaque meshes shades only the
// pixels they left uncovered, with the view ray of each corner. The ray is an affine function of the screen
// position (the near and far planes are flat), so interpolating it is exact and no pixel has to unproject.
const std::string_view kSkyVertex = R"(
uniform mat4 u_InverseViewProjection;

out vec3 v_Ray;

vec3 Unproject(vec2 ndc, float depth)
{
    vec4 point = u_InverseViewProjection * vec4(ndc, depth, 1.0);
    return point.xyz / point.w;
}

void main()
{
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_Ray = Unproject(corner, 1.0) - Unproject(corner, -1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
in vec3 v_Ray;

uniform vec3 u_Top;
uniform vec3 u_Horizon;
uniform vec3 u_Bottom;
// radians about the vertical axis
uniform float u_Rotation;
uniform float u_Clouds;

layout(location = 0) out vec4 o_Color;

float Clouds(vec3 direction)
{
    // Only a band above the horizon has clouds; the rest of the sky skips their trigonometry.
    float band = smoothstep(0.02, 0.15, direction.y) * (1.0 - smoothstep(0.35, 0.7, direction.y));
    if (band <= 0.0) {
        return 0.0;
    }
    float c = cos(u_Rotation);
    float s = sin(u_Rotation);
    vec3 turned = vec3(c * direction.x - s * direction.z, direction.y, s * direction.x + c * direction.z);
    float around = atan(turned.x, turned.z);
    float height = asin(clamp(turned.y, -1.0, 1.0));
    float puffs = sin(around * 7.0 + sin(around * 3.0) * 2.0) * sin(height * 14.0 + sin(around * 5.0));
    return smoothstep(0.2, 0.8, puffs) * band;
}

void main()
{
    vec3 direction = normalize(v_Ray);
    float y = direction.y;
    vec3 color = y >= 0.0 ? mix(u_Horizon, u_Top, pow(y, 0.6)) : mix(u_Horizon, u_Bottom, pow(-y, 0.5));
    color = mix(color, vec3(1.0), Clouds(direction) * u_Clouds);
    o_Color = vec4(color, 1.0);
}
)";

// Per instance: position and size, colour, rotation in radians and whether a texture is drawn (else a soft
// round spot). The square's corners come from the vertex number, turned to face the camera.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec4 a_PositionSize;
layout(location = 1) in vec4 a_Color;
layout(location = 2) in vec2 a_RotationTextured;

uniform mat4 u_ViewProjection;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;

out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_WorldPosition;
out float v_Textured;

void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vec2 centred = corner - 0.5;
    float c = cos(a_RotationTextured.x);
    float s = sin(a_RotationTextured.x);
    vec2 turned = vec2(c * centred.x - s * centred.y, s * centred.x + c * centred.y) * a_PositionSize.w;
    vec3 world = a_PositionSize.xyz + u_CameraRight * turned.x + u_CameraUp * turned.y;
    v_Uv = corner;
    v_Color = a_Color;
    v_WorldPosition = world;
    v_Textured = a_RotationTextured.y;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
)";

const std::string_view kParticleFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_WorldPosition;
in float v_Textured;

uniform sampler2D u_Texture;
uniform vec3 u_CameraPosition;
uniform vec3 u_Fog;
uniform vec3 u_FogColor;
// 1 while drawing additive particles, which fade out in fog instead of taking its colour
uniform float u_Additive;

layout(location = 0) out vec4 o_Color;

void main()
{
    vec4 color = v_Color;
    if (v_Textured > 0.5) {
        color *= texture(u_Texture, v_Uv);
    } else {
        color.a *= 1.0 - smoothstep(0.2, 0.5, length(v_Uv - 0.5));
    }
    if (u_Fog.z > 0.5) {
        float distance = length(v_WorldPosition - u_CameraPosition);
        float clear = clamp((u_Fog.y - distance) / max(u_Fog.y - u_Fog.x, 0.0001), 0.0, 1.0);
        color = u_Additive > 0.5 ? color * clear : vec4(mix(u_FogColor, color.rgb, clear), color.a);
    }
    o_Color = color;
}
)";

const std::string_view kPostFragment = R"(
in vec2 v_Ndc;

uniform sampler2D u_Picture;
uniform float u_Saturation;
uniform float u_Snow;
uniform float u_Time;
// the picture's width over its height
uniform float u_Aspect;

layout(location = 0) out vec4 o_Color;

float Hash(vec2 cell)
{
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}

// Flakes of one layer: a grid of cells, some holding a flake that falls and sways.
float Flakes(vec2 uv, float cells, float speed, float radius)
{
    vec2 point = vec2(uv.x * u_Aspect, uv.y) * cells;
    point.y += u_Time * speed;
    point.x += sin(u_Time * 0.8 + point.y * 0.35) * 0.4;
    vec2 cell = floor(point);
    float chance = Hash(cell);
    vec2 centre = vec2(Hash(cell + 17.0), Hash(cell + 31.0)) * 0.6 + 0.2;
    float flake = 1.0 - smoothstep(radius * 0.4, radius, length(fract(point) - centre));
    return chance > 0.55 ? flake : 0.0;
}

void main()
{
    vec2 uv = v_Ndc * 0.5 + 0.5;
    vec3 color = texture(u_Picture, uv).rgb;
    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    color = mix(vec3(grey), color, clamp(u_Saturation, 0.0, 1.0));
    if (u_Snow > 0.5) {
        float snow = max(Flakes(uv, 9.0, 1.2, 0.12), max(Flakes(uv, 16.0, 2.0, 0.1), Flakes(uv, 26.0, 3.1, 0.09)));
        color = mix(color, vec3(1.0), snow * 0.85);
    }
    o_Color = vec4(color, 1.0);
}
)";

} // namespace engine::gl3d_shaders
