#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LevelController;

/// The door to the level controller: `GameController::Instance()->LevelContoller()`.
class GameController : public engine::Component {
public:
    /// The scene's game controller (null when there is none, or when the scene has more than one).
    static GameController* Instance() { return _instance.Get(); }
    /// The current level controller, or null.
    static LevelController* CurrentLevel();

    /// The level controller on the same object.
    LevelController* LevelContoller() const { return _levelContoller.Get(); }

    static void Reflect(engine::TypeBuilder<GameController>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameController> _instance;
    engine::Ref<LevelController> _levelContoller;
};

}  // namespace game
