#include "engine/render/gl/Gl3DBatches.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <numeric>

namespace engine {

namespace {

void CopyColor(const Color& color, float* out)
{
    out[0] = color.R;
    out[1] = color.G;
    out[2] = color.B;
    out[3] = color.A;
}

} // namespace

void Gl3DBatches::Build(const CameraPass& pass)
{
    Sort(pass);
    Fill(pass);
    Group(pass);
}

void Gl3DBatches::Sort(const CameraPass& pass)
{
    const auto& meshes = pass.Meshes;
    m_Keys.resize(meshes.size());
    m_Distances.resize(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshDraw& draw = meshes[i];
        m_Keys[i] = {draw.Mesh, draw.Texture, glm::determinant(glm::mat3(draw.Model)) < 0.0f};
        m_Distances[i] = glm::length(glm::vec3(draw.Model[3]) - pass.Position);
    }
    m_Order.resize(meshes.size());
    std::iota(m_Order.begin(), m_Order.end(), 0u);
    const auto transparent = std::stable_partition(
        m_Order.begin(), m_Order.end(), [&meshes](std::uint32_t i) { return !meshes[i].Transparent; });
    // Nearest first inside each group: what they hide fails the depth test before it is shaded.
    std::stable_sort(m_Order.begin(), transparent, [this](std::uint32_t a, std::uint32_t b) {
        return m_Keys[a] != m_Keys[b] ? m_Keys[a] < m_Keys[b] : m_Distances[a] < m_Distances[b];
    });
    std::stable_sort(transparent, m_Order.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return m_Distances[a] > m_Distances[b]; });
}

void Gl3DBatches::Fill(const CameraPass& pass)
{
    m_Instances.resize(m_Order.size());
    for (size_t slot = 0; slot < m_Order.size(); ++slot) {
        const MeshDraw& draw = pass.Meshes[m_Order[slot]];
        Gl3DInstance& instance = m_Instances[slot];
        std::copy_n(glm::value_ptr(draw.Model), 16, instance.Model);
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(draw.Model));
        std::copy_n(glm::value_ptr(normal), 9, instance.Normal);
        CopyColor(draw.Albedo, instance.Albedo);
        CopyColor(draw.Emission, instance.Emission);
        instance.Emission[3] = draw.Unlit ? 1.0f : 0.0f;
    }
}

void Gl3DBatches::Group(const CameraPass& pass)
{
    m_Batches.clear();
    for (std::uint32_t slot = 0; slot < m_Order.size(); ++slot) {
        const std::uint32_t index = m_Order[slot];
        const Key& key = m_Keys[index];
        const bool transparent = pass.Meshes[index].Transparent;
        if (!m_Batches.empty()) {
            Gl3DBatch& last = m_Batches.back();
            if (last.Transparent == transparent && last.Mesh == key.Mesh && last.Texture == key.Texture &&
                last.Mirrored == key.Mirrored) {
                ++last.Count;
                continue;
            }
        }
        m_Batches.push_back({key.Mesh, key.Texture, key.Mirrored, transparent, slot, 1});
    }
}

} // namespace engine
