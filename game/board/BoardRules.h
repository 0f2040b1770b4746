#pragma once

#include "game/core/Decimal.h"

#include <cstdint>
#include <span>

namespace game {

class WeaponModel;

// The board's figures and decisions that need no scene: the income per second of a set of guns, the
// background and offline pay, the merge-up offer and the trash can's refusals.
class BoardRules
{
public:
    // Offline time is paid for at most this long.
    static constexpr std::int32_t kMaxOfflineSeconds = 7200;
    // A background absence is paid for at most this long.
    static constexpr std::int64_t kMaxBackgroundSeconds = 600;

    // The best gun in full and every other gun (further copies of the best one too) at half rate; 0 for no
    // gun. `ids` holds one gun id per slot, 0 for an empty one.
    static Decimal Earnings(std::span<const std::int32_t> ids, const WeaponModel& weapons);

    struct CatchUp
    {
        Decimal gold;
        std::int32_t boostLeft = 0;
        // A boost was running and the absence used it up.
        bool boostEnded = false;
    };
    // Pay for `elapsed` seconds in the background with income `earnings`, boost multiplier `multiplier` and
    // `boostSeconds` of boost left.
    static CatchUp BackgroundCatchUp(std::int64_t elapsed, const Decimal& earnings, std::int32_t multiplier,
                                     std::int32_t boostSeconds);
    // Whole seconds of an absence, a clock set backwards counting as none, bounded to `max`.
    static std::int64_t BoundedSeconds(double seconds, std::int64_t max);
    // Offline seconds paid for: 7200 beyond two hours, else the whole seconds, at least 0.
    static std::int32_t OfflineSeconds(double seconds);
    // The unboosted income at half rate.
    static Decimal OfflineGold(const Decimal& earnings, std::int32_t offlineSeconds);

    // What the merge-up offer looks at when gun `id` merged into `newId`.
    struct HeChengUpCheck
    {
        std::int32_t id = 0;
        std::int32_t newId = 0;
        std::int32_t weaponCount = 0;
        std::int32_t upNumOneDay = 0;
        // The highest unlocked gun before the merge.
        std::int32_t maxBefore = 0;
        std::int32_t hechengTime = 0;
        std::int32_t hechengNum = 0;
        float sinceLast = 0.0f;
        float cooldown = 0.0f;
        bool firstOffer = false;
        // Guns on the board above maxBefore - 3.
        std::int32_t aboveCount = 0;
    };
    static bool OffersHeChengUp(const HeChengUpCheck& check);

    enum class SellRefusal
    {
        None,
        TooFewGuns,
        HighestGun,
    };
    static SellRefusal CheckSell(std::int32_t gunsOnBoard, std::int32_t highestCount, std::int32_t highestId,
                                 std::int32_t id);
};

} // namespace game
