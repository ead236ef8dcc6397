#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Frame/GameSettings.h"
#include "game/GameManager/GameStateHandler.h"

namespace game {

class InputPanel;
class Prison;
class PlayerController;
class StrongEnemy;
class Unit;
struct InputData;

/// The state of the level being played: started on the first touch, won when the prison breaks (or
/// the last boss dies), lost when the last hero dies; pause, restart and next.
class LevelController : public engine::Component {
public:
    /// Raised by ShowGameView (once per scene, through GameViewShowhHandler).
    GameStateHandler GameViewShown;
    GameStateHandler PauseOn;
    GameStateHandler PauseOff;
    /// The first touch of the level.
    GameStateHandler LevelStarted;
    GameStateHandler LevelRestarted;
    /// The level is lost (every hero dead, or DefeetImmediate).
    GameStateHandler LevelFeild;
    /// The level is won (prison destroyed, or the last boss dead).
    GameStateHandler LevelWin;

    /// Set once the first touch has started the level.
    bool LevelIsStarted = false;
    /// Set once the level has been won or lost.
    bool LevelIsFinished() const { return _levelIsFinished; }
    /// Set when the level was won (it is then finished too).
    bool LevelIsWon() const { return _levelIsWon; }
    /// Living bosses being watched on a boss level.
    int BossCount() const { return static_cast<int>(_bosses.size()); }

    /// Raises GameViewShown.
    void ShowGameView();
    /// Freezes game time and raises PauseOn.
    void SetPauseOn();
    /// Restores the default time scale and raises PauseOff.
    void SetPauseOff();
    /// Loses the level at once (the home button); an error on a finished level.
    void DefeetImmediate();
    /// Reloads the level and raises LevelRestarted.
    void RestartLevel();
    /// Moves on to the next level (without a level manager: reloads this one).
    void NextLevel();

    static void Reflect(engine::TypeBuilder<LevelController>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTap(const InputData& inputData);
    void OnPlayerDie(Unit* unit);
    void OnBossDie(Unit* unit);
    void OnPrisonDestroyed();
    void UnsubscribeInputPanel();
    void ResetTimeScale();
    /// An interstitial once the level number now current is past LevelToShowInterstitioal.
    void ShowInterstitialIfDue(int currentLevel);
    static void Record(const char* event);

    engine::Asset<GameSettings> _gameSettings;
    std::vector<engine::Ref<StrongEnemy>> _bosses;
    bool _levelIsFinished = false;
    bool _levelIsWon = false;

    engine::Ref<InputPanel> _inputPanel;
    engine::Ref<Prison> _prison;
    std::vector<engine::Ref<PlayerController>> _watchedHeroes;
};

}  // namespace game
