#pragma once
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Frame/GameSettings.h"
#include "game/GameManager/BossType.h"

namespace game {

class Levels;

/// The run of numbered levels: keeps the level number across runs (stored settings), maps a number to
/// a scene of the build and predicts the next boss. Lives in the start scene and survives scene loads.
///
/// The build list is read in three bands: the game's other scenes (start, showcases, bonus scenes)
/// below `BossLevels.Min`, the boss scenes at `BossLevels.Min`..`Max`, the regular scenes after them.
/// Every `BossLevelDelay`-th level is a boss level; regular levels take the regular scenes in order,
/// and once those are used up, scenes drawn at random with a seed made from the level number, so a
/// replay of a level loads the same scene.
class LevelManager : public engine::Component {
public:
    /// Stored-settings keys.
    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    static constexpr const char* BossCompletedKey = "BossCompleted";
    /// The highest level number the run counts to: far past any career, and well inside an int, so
    /// the count never wraps (a stored number above it is a damaged one).
    static constexpr int MaxLevel = 1000000;
    /// The template of the start scene that holds the level manager and its tables.
    static constexpr const char* PlanTemplate = "templates/game/LevelPlan.json";

    /// The run's level manager (null when a level scene runs alone).
    static LevelManager* Instance() { return _instance.Get(); }

    /// The level number being played.
    int CurrentLevel() const { return _level > 0 ? _currentTestLevel : _currentLevel; }
    /// Boss levels before the current one (recomputed on every load).
    int BossesCompleted() const { return _bossesCompleted; }
    /// The boss the next boss level is predicted to bring.
    game::BossType NextBoss() const { return _nextBoss; }
    /// A test launch starts at a chosen level and stores nothing.
    bool IsTestLaunch() const { return _level > 0; }

    /// Loads the scene of the current level (at the end of the frame).
    void LoadLevel();
    /// Counts the current level as done: the number goes up (and is stored, but in a test launch).
    void SaveProgress();
    /// The build index of the scene for level `number` (>= 1); also updates BossesCompleted and, for
    /// a regular level, NextBoss.
    int SelectLevel(int number);
    /// Predicts the boss of the next boss level (`levelsToBoss` is not used).
    void SetNextBoss(int levelNumber, int levelsToBoss, int gameSceneCount, bool random);

    /// The test switch, as the content's `_level` would set it: 0 normal play, N > 0 a test launch
    /// from level N, negative: normal play with the stored progress reset on every load.
    void SetTestSwitch(int level) { _level = level; }
    /// Plays from level `level` as a test launch would (tools and tests; Start does this for --level).
    void StartTestLaunch(int level) {
        _level = level;
        _currentTestLevel = level;
    }
    /// The level manager's start uses `level` as its test switch (the command line's --level);
    /// 0 leaves the content's value.
    static void SetLaunchLevel(int level) { _launchLevel = level; }
    /// Number of scenes in the build (from the content library unless set, for tools and tests).
    int SceneCount() const;
    void SetSceneCount(int count) { _sceneCount = count; }
    const GameSettings* Settings() const { return _gameSettings.Get(); }
    /// The settings and tables, as content sets them (tools and tests build a manager in code).
    void SetSettings(engine::Asset<GameSettings> settings) { _gameSettings = std::move(settings); }
    void SetLevels(game::Levels* levels);

    static void Reflect(engine::TypeBuilder<LevelManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LevelManager> _instance;
    static inline int _launchLevel = 0;

    int _level = 0;
    engine::Ref<game::Levels> _levels;
    engine::Asset<GameSettings> _gameSettings;
    int _currentLevel = 1;
    int _currentTestLevel = 0;
    int _bossesCompleted = 0;
    game::BossType _nextBoss = game::BossType::Melee;
    int _sceneCount = 0;  // 0: the content library's build
};

}  // namespace game
