#include "game/battle/ReloadingAni.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/model/SoundManager.h"

#include <algorithm>

namespace game {

void ReloadingAni::Reflect(engine::TypeBuilder<ReloadingAni>& builder)
{
    builder.Field("items", &ReloadingAni::items)
        .Field("m_Start", &ReloadingAni::m_Start)
        .Field("m_End", &ReloadingAni::m_End);
}

void ReloadingAni::Start()
{
    if (m_Start) {
        m_StartPos = m_Start->Position();
    }
    if (m_End) {
        m_EndPos = m_End->Position();
    }
    StartCoroutine(Run());
}

engine::Coroutine ReloadingAni::Run()
{
    const int count = std::min(kBullets, static_cast<int>(items.size()));
    for (int k = 0; k < count; ++k) {
        if (engine::Image* item = items[static_cast<std::size_t>(k)].TryGet()) {
            engine::DOColor(*item, engine::Color::White(), kStepSeconds);
            engine::DOMove(item->transform(), m_StartPos, kStepSeconds);
            engine::DORotate(item->transform(), glm::vec3(0.0f), kStepSeconds);
            if (m_Start) {
                item->transform().SetParent(m_Start.TryGet());
            }
        }
        SoundManager::Instance().PlayAudio("reload");
        co_await engine::WaitForSeconds{kStepSeconds};
        const glm::vec3 to =
            m_StartPos + static_cast<float>(k + 1) * (m_EndPos - m_StartPos) / static_cast<float>(kBullets);
        float since = 0.0f;
        while (m_Start) {
            since += engine::Time::DeltaTime();
            const float share = std::min(1.0f, 3.0f * since);
            m_Start->SetPosition(m_Start->Position() + (to - m_Start->Position()) * share);
            if (share >= 1.0f) {
                break;
            }
            co_await engine::NextFrame{};
        }
    }
    if (closeAction) {
        closeAction();
    }
    engine::Object::Destroy(gameObject());
}

} // namespace game
