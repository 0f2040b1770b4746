#include "engine/render/3d/ModelPictures.h"

#include "Render3dFixture.h"
#include "engine/render/3d/CameraProjection.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/PrimitiveGeometry.h"
#include "engine/render/Texture.h"

using namespace engine;
using render3d_test::Render3dTest;

namespace {

class ModelPicture : public Render3dTest
{
protected:
    ~ModelPicture() override { ModelPictures::Clear(); }

    // An inactive gun of a long barrel along +z and a grip below it, away from the origin.
    GameObject& MakeGun()
    {
        GameObject& gun = GameObject::CreateInactive("Gun");
        gun.transform().SetPosition({10, 5, 0});
        GameObject& barrel = GameObject::Create("Barrel", gun.transform());
        barrel.transform().SetLocalScale({0.2f, 0.2f, 2.0f});
        barrel.AddComponent<MeshRenderer>().SetTint(Color::Gray());
        GameObject& grip = GameObject::Create("Grip", gun.transform());
        grip.transform().SetLocalPosition({0, -0.4f, -0.7f});
        grip.transform().SetLocalScale({0.2f, 0.3f, 0.3f});
        grip.AddComponent<MeshRenderer>().SetMesh(PrimitiveMesh::Cylinder);
        GameObject& hidden = GameObject::Create("Hidden", gun.transform());
        hidden.transform().SetLocalPosition({0, 50, 0});
        hidden.AddComponent<MeshRenderer>();
        hidden.SetActive(false);
        return gun;
    }
};

} // namespace

TEST_F(ModelPicture, HeadlessPicturesAreNamedBlankTextures)
{
    GameObject& gun = MakeGun();
    PictureOptions options;
    options.Width = 64;
    options.Height = 32;
    options.Background = Color::Red().WithAlpha(0);
    const TextureId picture = ModelPictures::Render("Gun_01", gun, options);
    ASSERT_TRUE(TextureStore::Exists(picture));
    EXPECT_EQ(ModelPictures::Find("Gun_01"), picture);
    EXPECT_EQ(ModelPictures::Find("Gun_02"), kNoTexture);
    const PixelBuffer* pixels = TextureStore::Pixels(picture);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->Width(), 64);
    EXPECT_EQ(pixels->Height(), 32);
    EXPECT_EQ(pixels->At(10, 10), Color::FromRgba8(255, 0, 0, 0));

    const TextureId again = ModelPictures::Render("Gun_01", gun, options);
    EXPECT_EQ(ModelPictures::Find("Gun_01"), again);
    EXPECT_FALSE(TextureStore::Exists(picture)) << "the picture it replaced is released";
    ModelPictures::Clear();
    EXPECT_FALSE(TextureStore::Exists(again));
}

TEST_F(ModelPicture, CameraIsFittedAroundTheShownMeshes)
{
    GameObject& gun = MakeGun();
    PictureOptions options;
    options.Width = 200;
    options.Height = 100;
    const CameraPass pass = ModelPictures::BuildPass(gun, options, kNoTexture);
    ASSERT_EQ(pass.Meshes.size(), 2u) << "the inactive child is left out";
    const glm::mat4 viewProjection = pass.Projection * pass.View;
    glm::vec2 low(1e9f), high(-1e9f);
    for (const MeshDraw& mesh : pass.Meshes) {
        const glm::vec3 extents = PrimitiveGeometry::Extents(mesh.Mesh);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            const glm::vec4 clip = viewProjection * mesh.Model * glm::vec4(sign * extents, 1.0f);
            const glm::vec3 ndc = glm::vec3(clip) / clip.w;
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
            low = glm::min(low, glm::vec2(ndc));
            high = glm::max(high, glm::vec2(ndc));
        }
    }
    // The barrel is the longest side: it spans the width less the margins, centred; its muzzle points right.
    EXPECT_NEAR(low.x, -1.0f / 1.16f, 1e-3f);
    EXPECT_NEAR(high.x, 1.0f / 1.16f, 1e-3f);
    EXPECT_GT(low.y, -1.0f);
    EXPECT_LT(high.y, 1.0f);
    const glm::vec4 muzzle = viewProjection * glm::vec4(10, 5, 1, 1);
    EXPECT_GT(muzzle.x / muzzle.w, 0.5f);
}
