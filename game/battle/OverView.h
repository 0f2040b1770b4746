#pragma once

#include "game/core/EconomyArgs.h"
#include "game/ui/UIBase.h"

#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

// The battle's result screen: the win panel with the coins paid or the loss panel, the battle's statistics,
// and the way back to the main menu. Its argument is the battle's OverArgs.
class OverView final : public UIBase
{
public:
    static constexpr const char* kWindowName = "OverView";

    OverView() = default;

    static void Reflect(engine::TypeBuilder<OverView>& builder);

    // `arg` must hold an OverArgs.
    void Show(const UIArg& arg = {}) override;
    // The back buttons' action: the main menu, paying the board's income for the battle's time.
    void OnClickBack();

    const OverArgs& Result() const { return m_OverArgs; }

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnPhoneClickBack() override {}

private:
    void ShowWin();
    void ShowLoss();
    static void SetTexts(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value);
    // Makes each text's rect as wide as its text, so a layout group can centre it with the icon beside it.
    static void FitWidthToText(const std::vector<engine::Ref<engine::Text>>& texts);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

    engine::Ref<engine::GameObject> go_Win;
    engine::Ref<engine::GameObject> go_Lose;
    engine::Ref<engine::Button> btnWinBack_NoBox;
    engine::Ref<engine::Button> btnBack;
    std::vector<engine::Ref<engine::Text>> txtWinRewardGold_Title;
    std::vector<engine::Ref<engine::Text>> txtWinRewardGold_Des;
    std::vector<engine::Ref<engine::Text>> txtKillNum_Titles;
    std::vector<engine::Ref<engine::Text>> txtHeadNum_Titles;
    std::vector<engine::Ref<engine::Text>> txtTime_Title;
    std::vector<engine::Ref<engine::Text>> txtKillNum_Des;
    std::vector<engine::Ref<engine::Text>> txtHeadNum_Des;
    std::vector<engine::Ref<engine::Text>> txtTime_Des;

    OverArgs m_OverArgs;
    // Set once a back button was pressed, so the main menu is asked for once.
    bool m_Leaving = false;
};

} // namespace game
