#include "game/model/UserModel.h"

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/model/StoredValues.h"
#include "game/model/UtilTools.h"

namespace game {

UserModel::UserModel()
    : FristOpenTime(engine::DateTime::Now()), CurrentOpenTime(FristOpenTime),
      m_CurrentDay(UtilTools::ToTimeYYYYMMDD(CurrentOpenTime)),
      m_NewInstal(StoredValues::GetBool(kNewInstalKey, true)),
      m_RemoveAds(StoredValues::GetBool(kRemoveAdsKey, false)),
      m_IsIAP(StoredValues::GetBool(kIsIAPKey, false)),
      m_VideoNum(engine::PlayerPrefs::GetInt(kVideoNumKey, 0)),
      m_ShowNotNetNum(engine::PlayerPrefs::GetInt(kShowNotNetNumKey, 0)),
      m_ShowRateNum(engine::PlayerPrefs::GetInt(kShowRateNumKey, 0)),
      m_CloseRate(StoredValues::GetDateTime(kCloseRateKey, CurrentOpenTime)),
      m_FacebookLoginRewarded(StoredValues::GetBool(kFacebookLoginRewardedKey, false)),
      m_HasEnteredGame(StoredValues::GetBool(kHasEnteredGameKey, false)),
      m_FirstOpenApp(StoredValues::GetBool(kFirstOpenAppKey, true)),
      m_FirstBoold(StoredValues::GetBool(kFirstBooldKey, true)),
      m_FirstPassLevel(StoredValues::GetBool(kFirstPassLevelKey, true)),
      m_FirstHeCheng(StoredValues::GetBool(kFirstHeChengKey, true)),
      m_FirstShowBox(StoredValues::GetBool(kFirstShowBoxKey, true)),
      m_FirstClickBox(StoredValues::GetBool(kFirstClickBoxKey, true)),
      m_FirstClickBoxFree(StoredValues::GetBool(kFirstClickBoxFreeKey, true)),
      m_FirstDefeatedLevel(StoredValues::GetBool(kFirstDefeatedLevelKey, true)),
      m_FirstGameTime(StoredValues::GetBool(kFirstGameTimeKey, true)),
      m_FirstCloseApp(StoredValues::GetBool(kFirstCloseAppKey, true)),
      m_VideoClosedHook(WatchVideoCloseList(), [this] { SetVideoTime(); })
{
    // The interstitial phases count from the first start, so the first start is recorded.
    if (!engine::PlayerPrefs::HasKey(kFristOpenTimeKey)) {
        StoredValues::SetDateTime(kFristOpenTimeKey, CurrentOpenTime);
    }
    FristOpenTime = StoredValues::GetDateTime(kFristOpenTimeKey, CurrentOpenTime);
    SetOpenNum(engine::PlayerPrefs::GetInt(m_CurrentDay, 0) + 1);
}

void UserModel::SetOpenNum(std::int32_t value)
{
    StoreInt(m_OpenNum, m_CurrentDay, value);
}

void UserModel::SetCloseRate(const engine::DateTime& value)
{
    m_CloseRate = value;
    StoredValues::SetDateTime(kCloseRateKey, value);
}

void UserModel::StoreFlag(bool& field, std::string_view key, bool value)
{
    field = value;
    StoredValues::SetBool(key, value);
}

void UserModel::StoreInt(std::int32_t& field, std::string_view key, std::int32_t value)
{
    field = value;
    engine::PlayerPrefs::SetInt(key, value);
}

void UserModel::SetInterstitialAdTimeSetCD()
{
    LastShowNextAdTime = engine::Time::GameTime();
}

void UserModel::SetVideoTime()
{
    LastVideoAdTime = engine::Time::GameTime();
    SetVideoNum(m_VideoNum + 1);
}

bool UserModel::CoolDownsPassed() const
{
    const float now = engine::Time::GameTime();
    return now - LastShowNextAdTime > static_cast<float>(cd1) &&
           now - LastVideoAdTime > static_cast<float>(cd2);
}

UserModel::Cycle UserModel::CurrentCycle(Cycle before, Cycle later) const
{
    const double hours = engine::DateTime::SecondsBetween(FristOpenTime, engine::DateTime::Now()) / 3600.0;
    return hours >= static_cast<double>(gameHour) ? later : before;
}

std::int32_t UserModel::CyclePosition(std::int32_t count, std::int32_t length)
{
    const std::int32_t position = count % length;
    return position == 0 ? length : position;
}

bool UserModel::ShowInterstitial_gameover_Ad()
{
    if (m_RemoveAds) {
        return false;
    }
    if (!StoredValues::GetBool(kFirstGameOverKey, false)) {
        StoredValues::SetBool(kFirstGameOverKey, true);
        return false;
    }
    if (!CoolDownsPassed() || interstitial_gameover_JuNum_before == 0) {
        return false;
    }
    const Cycle cycle =
        CurrentCycle({interstitial_gameover_JuNum_before, show_interstitial_gameover_num_before},
                     {interstitial_gameover_JuNum_later, show_interstitial_gameover_num_later});
    if (cycle.length <= 0) {
        return false;
    }
    return CyclePosition(GameTimes, cycle.length) <= cycle.shows;
}

bool UserModel::ShowInterstitial_homepage_Ad() const
{
    if (m_RemoveAds || !CoolDownsPassed() || interstitial_homepage_JuNum_before == 0) {
        return false;
    }
    const Cycle cycle =
        CurrentCycle({interstitial_homepage_JuNum_before, show_interstitial_homepage_num_before},
                     {interstitial_homepage_JuNum_later, show_interstitial_homepage_num_later});
    if (cycle.length <= 0) {
        return false;
    }
    return cycle.length - CyclePosition(HomeBack, cycle.length) < cycle.shows;
}

} // namespace game
