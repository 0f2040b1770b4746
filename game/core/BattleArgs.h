#pragma once

#include "engine/core/Ref.h"
#include "game/core/EventPayload.h"

#include <cstdint>

namespace engine {
class Camera;
class Canvas;
class GameObject;
} // namespace engine

// Battle payloads that point at scene objects and components through weak handles.
namespace game {

class LocationComponent;

// "GameStart": the battle camera and the battle UI canvas.
class GameStartArgs : public EventPayload
{
public:
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Canvas> m_Canvas;
};

// "HPChange": one hit, its hit points before and after, and the objects hit and hitting.
class DamageArgs : public EventPayload
{
public:
    bool isPlayer = false;
    int32_t HP = 0;
    int32_t damageBeforeHP = 0;
    int32_t damageLaterHP = 0;
    bool isHeadShot = false;
    engine::Ref<engine::GameObject> damageGo;
    engine::Ref<engine::GameObject> attackGo;
};

// "EnemySpawnedToUpdateUI": a spawned enemy and its location marker component.
class EnemySpawnArgs : public EventPayload
{
public:
    engine::Ref<engine::GameObject> m_Enemy;
    engine::Ref<LocationComponent> m_LocationComponent;
};

} // namespace game
