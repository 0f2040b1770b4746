#include "game/board/BoardRules.h"

#include "game/model/WeaponModel.h"

#include <algorithm>
#include <cmath>

namespace game {

Decimal BoardRules::Earnings(std::span<const std::int32_t> ids, const WeaponModel& weapons)
{
    std::int32_t best = 0;
    for (std::int32_t id : ids) {
        best = std::max(best, id);
    }
    if (best == 0) {
        return Decimal();
    }
    Decimal others;
    bool bestTaken = false;
    for (std::int32_t id : ids) {
        if (id == 0) {
            continue;
        }
        if (id == best && !bestTaken) {
            bestTaken = true;
            continue;
        }
        others += weapons.GetWeaponById(id).Output_Gold_Second();
    }
    return weapons.GetWeaponById(best).Output_Gold_Second() + others / Decimal(2);
}

BoardRules::CatchUp BoardRules::BackgroundCatchUp(std::int64_t elapsed, const Decimal& earnings,
                                                  std::int32_t multiplier, std::int32_t boostSeconds)
{
    CatchUp result;
    const std::int64_t boost = std::max<std::int32_t>(boostSeconds, 0);
    const Decimal boosted = earnings * Decimal(multiplier);
    if (elapsed < boost) {
        result.gold = Decimal(elapsed) * boosted;
        result.boostLeft = static_cast<std::int32_t>(boost - elapsed);
        return result;
    }
    result.gold = Decimal(boost) * boosted + Decimal(elapsed - boost) * earnings;
    result.boostLeft = 0;
    result.boostEnded = boost > 0;
    return result;
}

std::int64_t BoardRules::BoundedSeconds(double seconds, std::int64_t max)
{
    if (!(seconds > 0.0)) {
        return 0;
    }
    if (seconds >= static_cast<double>(max)) {
        return max;
    }
    return static_cast<std::int64_t>(std::trunc(seconds));
}

std::int32_t BoardRules::OfflineSeconds(double seconds)
{
    if (seconds > static_cast<double>(kMaxOfflineSeconds)) {
        return kMaxOfflineSeconds;
    }
    return static_cast<std::int32_t>(BoundedSeconds(seconds, kMaxOfflineSeconds));
}

Decimal BoardRules::OfflineGold(const Decimal& earnings, std::int32_t offlineSeconds)
{
    return earnings * Decimal(offlineSeconds) / Decimal(2);
}

bool BoardRules::OffersHeChengUp(const HeChengUpCheck& c)
{
    const bool paced = (c.hechengTime > c.hechengNum && c.sinceLast >= c.cooldown) || c.firstOffer;
    return c.newId < c.weaponCount - 2 && c.upNumOneDay <= 4 && c.maxBefore >= 8 && paced &&
           c.aboveCount <= 2 && c.id <= c.maxBefore - 5;
}

BoardRules::SellRefusal BoardRules::CheckSell(std::int32_t gunsOnBoard, std::int32_t highestCount,
                                              std::int32_t highestId, std::int32_t id)
{
    if (gunsOnBoard <= 5) {
        return SellRefusal::TooFewGuns;
    }
    if (highestCount == 1 && highestId == id) {
        return SellRefusal::HighestGun;
    }
    return SellRefusal::None;
}

} // namespace game
