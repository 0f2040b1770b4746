#include "game/board/CoinAni.h"

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/Dispatcher.h"

#include <cmath>
#include <vector>

namespace game {

void CoinAni::Reflect(engine::TypeBuilder<CoinAni>& builder)
{
    builder.Field("go", &CoinAni::go).Field("target", &CoinAni::target);
}

void CoinAni::Start()
{
    StartCoroutine(Burst());
}

engine::Coroutine CoinAni::Burst()
{
    std::vector<engine::Ref<engine::GameObject>> coins;
    if (go) {
        for (int i = 0; i < kCoins; ++i) {
            engine::Ref<engine::GameObject> coin = engine::Instantiate(go, transform());
            if (!coin) {
                continue;
            }
            coin->SetActive(true);
            coin->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            // A uniform point inside the unit circle.
            const float angle = engine::Random::Range(0.0f, 6.2831853f);
            const float radius = std::sqrt(engine::Random::Range(0.0f, 1.0f));
            engine::DOLocalMove(coin->transform(),
                                {std::cos(angle) * radius * 150.0f, std::sin(angle) * radius * 150.0f, 0.0f},
                                engine::Random::Range(0.1f, 0.3f));
            coins.push_back(coin);
        }
    }
    co_await engine::WaitForSeconds{0.3};
    bool first = true;
    for (const engine::Ref<engine::GameObject>& coin : coins) {
        if (coin && target) {
            const bool announce = first;
            first = false;
            engine::DOMove(coin->transform(), target->Position(), 0.3f).OnComplete([coin, announce] {
                if (coin) {
                    engine::Object::Destroy(*coin);
                }
                if (announce) {
                    Dispatcher::Instance().Notify("UpdateCoinsAni");
                }
            });
        }
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds{0.4};
    engine::Object::Destroy(gameObject());
}

} // namespace game
