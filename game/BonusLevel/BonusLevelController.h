#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// Marks the kind of the scene (a bonus level, a boss level) and, in later work, runs the bonus offer.
class BonusLevelController : public engine::Component {
public:
    /// The scene's controller (null when there is none).
    static BonusLevelController* Instance() { return _instance.Get(); }
    /// Whether the current scene is a bonus level (false without a controller).
    static bool CurrentIsBonusLevel() { return Instance() && Instance()->IsBonusLevel(); }
    /// Whether the current scene is a boss level (false without a controller).
    static bool CurrentIsBossLevel() { return Instance() && Instance()->IsBossLevel(); }

    /// This scene is a bonus level.
    bool IsBonusLevel() const { return _isBonusLevel; }
    /// This scene is a boss level.
    bool IsBossLevel() const { return _isBossLevel; }
    /// A bonus level is offered in this scene.
    bool BonusLevelAvilable() const { return _bonusLevelAvilable; }

    static void Reflect(engine::TypeBuilder<BonusLevelController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<BonusLevelController> _instance;
    bool _isBonusLevel = false;
    bool _isBossLevel = false;
    bool _bonusLevelAvilable = false;
};

}  // namespace game
