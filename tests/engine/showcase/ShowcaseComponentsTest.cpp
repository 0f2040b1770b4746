#include "engine/showcase/ShowcaseComponents.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/showcase/FillTween.h"
#include "engine/showcase/Spinner.h"
#include "engine/showcase/SpriteCells.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr const char* kCell = R"({"name": "Cell", "components": [{"type": "RectTransform"}], "children": [
    {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

class ShowcaseComponents : public ::testing::Test
{
protected:
    ShowcaseComponents()
    {
        RegisterEngineComponents();
        RegisterShowcaseComponents();
        Resources::AddMemoryFile("Resources/Test/Cell.json", kCell);
        Resources::AddMemoryFile("Resources/Test/Bare.json",
                                 R"({"name": "Bare", "children": [{"name": "Icon"}]})");
    }
    ~ShowcaseComponents() override { Resources::Reset(); }

    static Ref<GameObject> Make(const std::string& json)
    {
        return Instantiate(Prefab::Parse(json, "Test/Made.json"));
    }

    static std::vector<std::string> Labels(const GameObject& list)
    {
        std::vector<std::string> labels;
        for (int i = 0; i < list.transform().ChildCount(); ++i) {
            const Transform& cell = list.transform().GetChild(i);
            labels.push_back(cell.Find("Icon")->GetComponent<Image>()->sprite()->Name() + " = " +
                             cell.Find("Label")->GetComponent<Text>()->text());
        }
        return labels;
    }

    LogCapture m_Log;
    testing_support::TestRuntime m_Runtime;
};

TEST_F(ShowcaseComponents, SpriteCellsMakesACellPerSpriteOrTakesTheSpritesInTurn)
{
    Ref<GameObject> grid = Make(R"({"components": [{"type": "SpriteCells", "m_Cell": {"prefab": "Test/Cell"},
        "m_Sprites": ["gear", "play"]}]})");
    EXPECT_THAT(Labels(*grid), ElementsAre("gear = gear", "play = play"));
    EXPECT_EQ(grid->transform().GetChild(1).Name(), "Cell 2");

    Ref<GameObject> list = Make(R"({"components": [{"type": "SpriteCells", "m_Cell": {"prefab": "Test/Cell"},
        "m_Sprites": ["gear", "play"], "m_Count": 3, "m_Label": "{index}. {name} #{index}"}]})");
    EXPECT_THAT(Labels(*list), ElementsAre("gear = 1. gear #1", "play = 2. play #2", "gear = 3. gear #3"));
}

TEST_F(ShowcaseComponents, SpriteCellsReportsCellsItCannotFill)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"name": "Grid", "components": [{"type": "SpriteCells", "m_Sprites": ["gear"]}]})",
                  "SpriteCells on 'Grid' has no cell prefab (m_Cell)"},
             Case{
                 R"({"name": "Grid", "components": [{"type": "SpriteCells", "m_Cell": {"prefab": "Test/Bare"},
                  "m_Sprites": ["gear"]}]})",
                 "the cell prefab Resources/Test/Bare.json has no child 'Icon' with an Image"},
         }) {
        SCOPED_TRACE(c.message);
        m_Log.Clear();
        Ref<GameObject> grid = Make(c.json);
        m_Runtime.Frame();
        EXPECT_TRUE(m_Log.Contains(LogLevel::Error, c.message)) << m_Log.Text();
        EXPECT_EQ(grid->transform().ChildCount(), 0);
    }
    // A sprite name the atlas does not know fails the load, naming the file and the field.
    try {
        Make(R"({"components": [{"type": "SpriteCells", "m_Sprites": ["gear", "coins_typo"]}]})");
        ADD_FAILURE() << "loaded";
    } catch (const AssetError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("Test/Made.json: /components/0/m_Sprites: no sprite named 'coins_typo'"));
    }
}

TEST_F(ShowcaseComponents, FillTweenSweepsWhileEnabledAndHoldsWhenDisabled)
{
    Ref<GameObject> bar =
        Make(R"({"components": [{"type": "RectTransform"}, {"type": "Image", "m_Type": "Filled"},
        {"type": "FillTween", "m_From": 0.2, "m_To": 0.6, "m_Duration": 1, "m_Ease": "Linear"}]})");
    Image& image = *bar->GetComponent<Image>();
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.2f);
    m_Runtime.RunFor(0.5);
    EXPECT_NEAR(image.FillAmount(), 0.4f, 0.02f);
    m_Runtime.RunFor(1.0);
    EXPECT_NEAR(image.FillAmount(), 0.4f, 0.02f) << "on its way back";

    bar->GetComponent<FillTween>()->SetEnabled(false);
    const float held = image.FillAmount();
    m_Runtime.RunFor(0.5);
    EXPECT_EQ(image.FillAmount(), held);
    bar->GetComponent<FillTween>()->SetEnabled(true);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.2f) << "starts over";

    Make(R"({"name": "NoImage", "components": [{"type": "FillTween"}]})");
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "FillTween on 'NoImage' needs an Image")) << m_Log.Text();
}

TEST_F(ShowcaseComponents, SpinnerTurnsAndBobsAroundWhereItStarted)
{
    Ref<GameObject> model = Make(R"({"transform": {"position": [1, 2, 3]}, "components": [{"type": "Spinner",
        "m_DegreesPerSecond": [0, 90, 0], "m_BobHeight": 0.5, "m_BobPeriod": 2}]})");
    Transform& transform = model->transform();
    m_Runtime.RunFor(0.5);
    EXPECT_NEAR(transform.LocalEulerAngles().y, 45.0f, 1.0f);
    EXPECT_NEAR(transform.LocalPosition().y, 2.5f, 0.01f);
    m_Runtime.RunFor(1.0);
    EXPECT_NEAR(transform.LocalPosition().y, 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().z, 3.0f);
}

} // namespace
