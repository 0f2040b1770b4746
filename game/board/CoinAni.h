#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Prefab;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The top bar's coin burst: twenty coins spring out of the burst's origin, then fly one per frame to the
// coin counter's icon; the burst goes 0.4 s after the last coin left.
class CoinAni final : public engine::Component
{
public:
    static constexpr int kCoins = 20;

    CoinAni() = default;
    CoinAni(const CoinAni&) = delete;
    CoinAni& operator=(const CoinAni&) = delete;

    static void Reflect(engine::TypeBuilder<CoinAni>& builder);

    std::shared_ptr<const engine::Prefab> go;
    engine::Ref<engine::Transform> target;

protected:
    void Start() override;

private:
    engine::Coroutine Burst();
};

} // namespace game
