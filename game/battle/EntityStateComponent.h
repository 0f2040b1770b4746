#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
template <class T> class TypeBuilder;
}

namespace game {

// An actor's hit points and magazine. Hit points may rise above the maximum (a difficulty boost) and fall
// below 0 (the killing hit is subtracted whole). The player's changes are published for the HUD.
class EntityStateComponent final : public engine::Component
{
public:
    static constexpr const char* kPlayerTag = "TAG_PLAYER";

    EntityStateComponent() = default;

    static void Reflect(engine::TypeBuilder<EntityStateComponent>& builder);

    void InitData(std::int32_t hp, std::int32_t bulletNum);

    void SetBulletNum(std::int32_t num);
    void DecreaseOneBulletNum() { SetBulletNum(m_curBulletNum - 1); }
    void ResetBullet() { SetBulletNum(m_totalBulletNum); }
    bool IsBulletFull() const { return m_curBulletNum >= m_totalBulletNum; }
    std::int32_t GetBulletNum() const { return m_curBulletNum; }
    std::int32_t TotalBulletNum() const { return m_totalBulletNum; }

    void SetHp(std::int32_t hp);
    std::int32_t GetHp() const { return m_hp; }
    std::int32_t GetTotalHp() const { return m_totalHp; }

private:
    bool IsPlayer() const;

    std::int32_t m_curBulletNum = 20;
    std::int32_t m_totalBulletNum = 20;
    std::int32_t m_hp = 100;
    std::int32_t m_totalHp = 100;
};

} // namespace game
