#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/SDKIntegration/LevelResultSender.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LevelController;

/// Reports the level attempt of its scene to analytics: the start on the first touch, then exactly one
/// of win, lose (the home button too) and manual_restart.
class LevelResult : public engine::Component {
public:
    /// The attempt being reported (null without a level manager, or before the start).
    const LevelResultSender* Sender() const { return _levelResultSender.get(); }

    static void Reflect(engine::TypeBuilder<LevelResult>&) {}

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelStarted();
    void OnLevelWin();
    void OnLevelFeild();
    void OnLevelRestarted();
    void Finish(LevelFinishedResult result);
    void Unsubscribe();

    std::unique_ptr<LevelResultSender> _levelResultSender;
    engine::Ref<LevelController> _level;
};

}  // namespace game
