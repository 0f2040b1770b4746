#include "UiTestSupport.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::UiTest;

namespace {

constexpr const char* kWindow = R"({
  "name": "Shop",
  "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}],
  "children": [
    {"name": "Bar", "components": [
      {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_Pivot": [0, 0],
       "m_AnchoredPosition": [20, 30], "m_SizeDelta": [300, 40]},
      {"type": "Image", "m_Type": "Filled", "m_FillMethod": "Horizontal", "m_FillAmount": 0.25,
       "m_Color": "#FF000080"}]},
    {"name": "BuyBtn", "components": [
      {"type": "RectTransform", "m_SizeDelta": [200, 80]},
      {"type": "Image"},
      {"type": "Button", "m_Interactable": false, "m_Colors": {"m_DisabledColor": "#00000080"}}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
       {"type": "Text", "m_Text": "Buy", "m_FontSize": 40, "m_Alignment": "MiddleCenter"}]}]}
  ]
})";

class UiPrefabs : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        RegisterEngineComponents();
        m_Canvas = &MakeCanvas();
    }

    Canvas* m_Canvas = nullptr;
};

TEST_F(UiPrefabs, WindowsLoadWithTheirRectsAndWidgetsUnderACanvas)
{
    Ref<GameObject> window = Instantiate(Prefab::Parse(kWindow, "UI/Shop.json"), m_Canvas->transform());
    ASSERT_TRUE(window);
    auto* root = dynamic_cast<RectTransform*>(&window->transform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->rect().Size(), glm::vec2(1080, 1920));

    auto& bar = dynamic_cast<RectTransform&>(*root->Find("Bar"));
    EXPECT_EQ(bar.GetWorldCorners()[0], glm::vec3(20, 30, 0));
    Ref<Image> fill = bar.GetComponent<Image>();
    EXPECT_EQ(fill->Type(), ImageType::Filled);
    EXPECT_EQ(fill->fillMethod(), FillMethod::Horizontal);
    EXPECT_EQ(fill->FillAmount(), 0.25f);
    EXPECT_NEAR(fill->color().A, 0.5f, 0.01f);

    Ref<Transform> buy = root->Find("BuyBtn");
    EXPECT_EQ(glm::vec2(buy->Position()), glm::vec2(540, 960));
    Ref<Button> button = buy->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(button->TargetGraphic(), buy->GetComponent<Image>().TryGet());
    EXPECT_EQ(button->Colors().DisabledColor, Color::FromRgba8(0, 0, 0, 128));
    Ref<Text> label = buy->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "Buy");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(dynamic_cast<RectTransform&>(label->transform()).rect().Size(), glm::vec2(200, 80));
}

TEST_F(UiPrefabs, CopiesAndWrittenPrefabsKeepTheLayout)
{
    Ref<GameObject> window = Instantiate(Prefab::Parse(kWindow, "UI/Shop.json"), m_Canvas->transform());
    Ref<GameObject> copy = Instantiate(window, m_Canvas->transform());
    auto& bar = dynamic_cast<RectTransform&>(*copy->transform().Find("Bar"));
    EXPECT_EQ(bar.AnchoredPosition(), glm::vec2(20, 30));
    EXPECT_EQ(bar.GetWorldCorners()[2], glm::vec3(320, 70, 0));

    const std::string written = PrefabWriter::Write(*window);
    Ref<GameObject> reread = Instantiate(Prefab::Parse(written, "written.json"), m_Canvas->transform());
    auto& again = dynamic_cast<RectTransform&>(*reread->transform().Find("Bar"));
    EXPECT_EQ(again.GetWorldCorners()[2], glm::vec3(320, 70, 0));
}

TEST_F(UiPrefabs, AnUnknownEnumNameNamesTheFileAndPlace)
{
    const char* broken =
        R"({"components": [{"type": "RectTransform"}, {"type": "Image", "m_Type": "Round"}]})";
    try {
        Prefab::Parse(broken, "UI/Broken.json");
        FAIL() << "the prefab was read";
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("UI/Broken.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("/components/1/m_Type"), std::string::npos) << error.what();
    }
}

} // namespace
