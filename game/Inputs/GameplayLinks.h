#pragma once
// Where the touch and web components reach parts of the level that live in other modules (the
// level controller, the hero registry, the effects manager). Each link is set by the module that
// owns the other side; an empty link means that side is not in the scene, and every caller copes.
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

/// The level controller's end events, as the input panel and the web shooters subscribe to them.
struct LevelFinishEvents {
    /// The component that owns the events; once it is gone the pointers below are not touched.
    engine::Ref<engine::Component> Owner;
    engine::Event<>* LevelWin = nullptr;
    engine::Event<>* LevelFeild = nullptr;

    /// Whether the events can still be reached.
    bool Usable() const { return Owner && LevelWin && LevelFeild; }
};

class GameplayLinks {
public:
    /// The current level controller's end events (`GameController.Instance.LevelContoller`).
    static inline std::function<LevelFinishEvents()> LevelFinish;
    /// The main hero (`GeneralObjects.Instance.PlayerController`), or null.
    static inline std::function<engine::Component*()> MainHero;
    /// The main hero's `Position` (its hips), or nothing when there is no hero.
    static inline std::function<std::optional<engine::Vector3>()> MainHeroPosition;
    /// Asks the effects manager for an effect by its `EffectType` name ("Attach", "Dettach").
    static inline std::function<void(std::string_view effectType, const engine::Vector3& position)>
        CreateEffect;

    /// Empties every link (tests, and a module that goes away).
    static void Reset() {
        LevelFinish = nullptr;
        MainHero = nullptr;
        MainHeroPosition = nullptr;
        CreateEffect = nullptr;
    }

    // ---- read by the input and web components ----
    static LevelFinishEvents FindLevelFinish() { return LevelFinish ? LevelFinish() : LevelFinishEvents{}; }
    static engine::Component* FindMainHero() { return MainHero ? MainHero() : nullptr; }
    static std::optional<engine::Vector3> FindMainHeroPosition() {
        return MainHeroPosition ? MainHeroPosition() : std::nullopt;
    }
    static void Effect(std::string_view effectType, const engine::Vector3& position) {
        if (CreateEffect) CreateEffect(effectType, position);
    }
};

}  // namespace game
