#pragma once

namespace game {

/// Collision layers the units, hits and ragdolls agree on.
namespace UnitLayers {
/// A ragdoll body part being returned to animation.
inline constexpr int ReturningBone = 6;
/// A living enemy's animated body parts; they do not meet each other (settings/Physics.json), so an
/// enemy's own overlapping parts cost the contact pass nothing.
inline constexpr int EnemyBones = 21;
/// An enemy's body parts once its ragdoll is active.
inline constexpr int EnemyRagdoll = 22;
/// Objects that hurt enemies on contact and stop bullets.
inline constexpr int HurtsEnemies = 23;
/// Objects that can press buttons.
inline constexpr int PressesButtons = 25;
/// Surfaces webs never stick to.
inline constexpr int NotSticky = 26;
/// Currency pick-ups: only the hero's body parts meet them, and the hero's webs pass through them.
inline constexpr int Pickups = 27;
/// The hero's body parts.
inline constexpr int HeroBones = 28;
/// Objects that stop bullets and do not hurt enemies.
inline constexpr int StopsBullets = 29;
/// Dropped weapons.
inline constexpr int DroppedWeapons = 30;
}  // namespace UnitLayers

}  // namespace game
