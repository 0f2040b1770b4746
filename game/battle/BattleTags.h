#pragma once

// Names and numbers the battle's scene content and code share.
namespace game {

inline constexpr const char* kTagPlayer = "TAG_PLAYER";
inline constexpr const char* kTagEnemy = "TAG_ENEMY";
// Sounds of enemies farther away than this from the player are left out or softer.
inline constexpr float kNearDistance = 13.0f;
// Object layers: the world's static geometry stays on "Default"; enemies and the player rig have their own.
inline constexpr int kEnemyLayer = 8;
inline constexpr int kPlayerLayer = 9;
inline constexpr const char* kEnemyLayerName = "Enemy";
inline constexpr const char* kPlayerLayerName = "Player";

} // namespace game
