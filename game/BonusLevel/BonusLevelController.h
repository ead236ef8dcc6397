#pragma once
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Frame/GameSettings.h"
#include "game/SDKIntegration/AdRewardType.h"

namespace engine {
class Animator;
}

namespace game {

class BonusLevelButton;

/// Marks the kind of the scene (a bonus level, a boss level) and runs the bonus offer: from the level
/// the progress record schedules on, the scene's bonus button is shown as soon as a rewarded
/// advertisement is loaded; the advertisement watched to the end loads a bonus scene.
class BonusLevelController : public engine::Component {
public:
    /// Seconds of game time the start button's animator stays on after the offer appears.
    static constexpr float StartButtonAnimationTime = 1;
    /// The scene object whose animator draws the eye to the offer.
    static constexpr const char* StartButtonName = "StartButton";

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
    /// The scene's bonus button (null without one).
    BonusLevelButton* Button() const { return _bonusLevelButton.Get(); }

    /// Asks for a rewarded advertisement of the bonus placement; the reward loads the bonus level.
    void ShowReward();
    /// Loads one of the bonus scenes, drawn at random from the settings' BonusLevels.
    void LoadBonusLevel();
    void DeactivateButtonAnimators();

    void SetGameSettings(engine::Asset<GameSettings> settings) { _gameSettings = std::move(settings); }

    static void Reflect(engine::TypeBuilder<BonusLevelController>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRewardLoaded();
    void OnRewardReceived(AdRewardType type);
    void Offer();
    engine::Routine CorDeactivateButtonAnimators();

    static inline engine::Ref<BonusLevelController> _instance;
    engine::Asset<GameSettings> _gameSettings;
    engine::Ref<BonusLevelButton> _bonusLevelButton;
    engine::Ref<engine::Animator> _startButton;
    bool _isBonusLevel = false;
    bool _isBossLevel = false;
    bool _bonusLevelAvilable = false;
    bool _listeningLoaded = false;
    bool _listeningReward = false;
};

}  // namespace game
