#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Coroutine.h"
#include "game/core/EconomyArgs.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace engine {
class Sprite;
}

namespace game {

class BezierDrawLine;

// The battle's result screen, opened with the battle's OverArgs. A win shows the coins paid and the
// statistics, offers a diamond bonus (a video, or on some levels a social login), and lets the diamonds of
// the win fly into the safebox; a loss shows a broken screen, then the statistics, a replay for stamina and
// at times a free try of a better gun for a video. Every way back to the main menu may pass an interstitial,
// and a rating prompt that is due opens first.
class OverView final : public UIBase
{
public:
    static constexpr const char* kWindowName = "OverView";
    static constexpr const char* kSafeBoxView = "SafeBoxView";
    static constexpr const char* kStaminaView = "StaminaView";
    static constexpr const char* kWindowsView = "WindowsView";
    static constexpr const char* kRateView = "RateView";
    static constexpr std::int32_t kVideoBonusDiamonds = 5;
    static constexpr std::int32_t kMaxTryOffersADay = 5;
    static constexpr float kRefusedTryCD = 120.0f;
    static constexpr float kAcceptedTryCD = 300.0f;
    static constexpr float kButtonsDelay = 3.0f;

    // What the win panel's bonus button offers.
    enum class Bonus
    {
        None,
        Video,
        SocialLogin
    };

    OverView() = default;

    static void Reflect(engine::TypeBuilder<OverView>& builder);

    // The level tests of the bonus: offered on even levels; a social login instead of a video on every
    // fourth level while the player has neither logged in nor been rewarded for it.
    static bool CheckAdBtnShow(std::int32_t levelID);
    static bool CheckAdBtnForShare(std::int32_t levelID);
    static Bonus BonusFor(std::int32_t levelID);
    // Whether winning `levelID` makes the rating prompt due (the stored prompt count moves from 1 to 2 when
    // a day has passed since the prompt was closed).
    static bool DecideAppRate(std::int32_t levelID);

    // `arg` must hold an OverArgs.
    void Show(const UIArg& arg = {}) override;
    // The battle scene's gun pictures, looked up by model name for the try offer.
    void SetGunPictures(std::vector<std::shared_ptr<const engine::Sprite>> pictures)
    {
        m_GunPictures = std::move(pictures);
    }
    void ViewOut() override;
    void ViewGoBack() override;

    // The actions of the buttons, after their press animation.
    void OnClickBack();
    void OnClickBonus();
    void OnClickReplay();
    void OnClickTryUseWeapon();
    void OnClickBox();

    const OverArgs& Result() const { return m_OverArgs; }
    Bonus OfferedBonus() const { return m_Bonus; }
    bool TryOffered() const { return setCD; }

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnPhoneClickBack() override {}
    void BeforOnDestroy() override;

private:
    void WireButtons();
    void WireAnimated(const engine::Ref<engine::Button>& button, std::function<void()> action);
    void ShowStatistics(bool isWin);
    engine::Coroutine WinSequence();
    engine::Coroutine ShowButtonsAfterFlight();
    void ShowNoBoxButtons();
    void OKNext();
    void ShowHasBoxButtons();
    void ShowBonusLook(const engine::Ref<engine::Button>& button);
    void StartDiamondFlight();
    engine::Coroutine ChangeGold(engine::Ref<engine::Text> txt, std::int32_t form, std::int32_t to,
                                 float delay);
    void HopBox();
    void FinalLanding();
    void OpenSafeBox(std::int32_t stage);
    engine::Coroutine LoseSequence();
    bool TryOfferDue() const;
    void ShowTryOffer();
    void OnTryVideo(std::int32_t callbackType, bool rewarded);
    void OnBonusVideo(std::int32_t callbackType, bool rewarded);
    void OnSocialLogin(bool success);
    void GrantDiamonds(std::int32_t diamonds, std::function<void()> closeAction);
    void ShowInterstitialThenLeave();
    void LeaveToMainMenu();
    void ReloadBattle();

    static void SetTexts(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value);
    // Makes each text's rect as wide as its text, so a layout group can centre it with the icon beside it.
    static void FitWidthToText(const std::vector<engine::Ref<engine::Text>>& texts);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    static void SetShown(const engine::Ref<engine::Button>& button, bool shown);
    static bool IsShown(const engine::Ref<engine::Button>& button);
    engine::Ref<engine::GameObject> BoxObject() const;

    engine::Ref<engine::GameObject> Ani;
    engine::Ref<engine::GameObject> go_Win;
    engine::Ref<engine::GameObject> go_Lose;
    engine::Ref<engine::Button> Go_Box;
    engine::Ref<engine::GameObject> m_DiamondAni;
    engine::Ref<engine::GameObject> m_DiamondFullAni;
    engine::Ref<engine::GameObject> HasBox;
    engine::Ref<engine::GameObject> NoBox;
    engine::Ref<engine::Button> btnRewardDiamond_HasBox;
    engine::Ref<engine::Button> btnNoThank_HasBox;
    engine::Ref<engine::Button> btnWinBack_HasBox;
    engine::Ref<engine::Button> btnRewardDiamond_NoBox;
    engine::Ref<engine::Button> btnNoThank_NoBox;
    engine::Ref<engine::Button> btnWinBack_NoBox;
    std::vector<engine::Ref<engine::Text>> txtWinRewardGold_Title;
    std::vector<engine::Ref<engine::Text>> txtWinRewardGold_Des;
    engine::Ref<engine::Text> txtBoxDiamondNum;
    engine::Ref<engine::GameObject> m_FullGo;
    engine::Ref<engine::GameObject> TyeUse;
    engine::Ref<engine::GameObject> NoTyeUse;
    engine::Ref<engine::Image> imgWeapon;
    engine::Ref<engine::Text> txtWeaponInfo;
    engine::Ref<engine::Button> btnTryUseWeapon;
    engine::Ref<engine::Button> btnReplay;
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Button> btnBack2;
    std::vector<engine::Ref<engine::Text>> txtKillNum_Titles;
    std::vector<engine::Ref<engine::Text>> txtHeadNum_Titles;
    std::vector<engine::Ref<engine::Text>> txtTime_Title;
    std::vector<engine::Ref<engine::Text>> txtKillNum_Des;
    std::vector<engine::Ref<engine::Text>> txtHeadNum_Des;
    std::vector<engine::Ref<engine::Text>> txtTime_Des;
    // The try offer was shown: leaving without the try starts the refused offer's cool-down.
    bool setCD = false;
    OverArgs m_OverArgs;
    std::vector<engine::Ref<BezierDrawLine>> m_BezierDrawLines;
    engine::AnimationCurve m_AnimationCurve;

    Bonus m_Bonus = Bonus::None;
    // The box button opens the safebox window (after the box's first showing or the last diamond's landing).
    bool m_BoxOpens = false;
    // The box's local position when the flight began; every hop starts from there.
    glm::vec3 m_BoxStart{0.0f};
    // The safebox window opened on the box's first showing; the buttons come when it closes.
    bool m_OkNextPending = false;
    // The bonus button was up when another window covered it (it comes back with that window's closing).
    bool m_BonusWasShown = false;
    // A rating page opened on the way back; the way back goes on when it closes.
    bool m_RatePending = false;
    // The scene is being left (main menu or a new battle): further presses do nothing.
    bool m_Leaving = false;
    std::vector<std::shared_ptr<const engine::Sprite>> m_GunPictures;
};

} // namespace game
