/*
 * Turns a level number into a scene to load and keeps that number between runs. Start settles the
 * number from the launch value, the content's switch or storage, and ends in LoadLevel, where
 * SelectLevel picks the scene and, on regular levels, has SetNextBoss refresh the prediction.
 * SaveProgress only moves the number on; the next scene comes from a later LoadLevel call. The
 * sign of _level decides which counter counts and whether storage is written.
 */
#include "game/GameManager/LevelManager.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameManager/Levels.h"

namespace game {

void LevelManager::Awake() {
    _instance.Reset(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void LevelManager::OnDestroy() {
    // A newer manager may have taken over _instance in its own Awake; clearing it regardless would
    // unregister that one.
    if (_instance.Get() == this) _instance.Reset();
}

void LevelManager::Start() {
    if (_launchLevel != 0) _level = _launchLevel;
    if (_level >= 1) {
        _currentTestLevel = _level;
    } else {
        auto& stored = engine::StoredSettings::Shared();
        _currentLevel = stored.HasKey(CurrentLevelKey) ? stored.GetInt(CurrentLevelKey) : 1;
        _bossesCompleted = stored.HasKey(BossCompletedKey) ? stored.GetInt(BossCompletedKey) : 0;
        // A hand-edited or damaged number must not send the run below level 1, nor past the count.
        if (_currentLevel < 1 || _currentLevel > MaxLevel) {
            engine::Log::Warning("Stored level {0} is not a level number (1 to {1}); playing level 1",
                                 _currentLevel, MaxLevel);
            _currentLevel = 1;
        }
    }
    LoadLevel();
}

void LevelManager::SetLevels(game::Levels* levels) {
    _levels.Reset(levels);
}

int LevelManager::SceneCount() const {
    if (_sceneCount > 0) return _sceneCount;
    const engine::ContentLibrary* library = engine::ContentLibrary::Current();
    return library ? static_cast<int>(library->Scenes().size()) : 0;
}

void LevelManager::LoadLevel() {
    if (_level < 0) {
        auto& stored = engine::StoredSettings::Shared();
        stored.SetInt(CurrentLevelKey, 1);
        stored.SetInt(BossCompletedKey, 0);
    }
    const int level = CurrentLevel();
    // Has to run before the event is recorded, since it may change _nextBoss. On a boss level it
    // leaves the earlier prediction in place.
    const int scene = SelectLevel(level);
    engine::EventLog::Record("LevelLoad",
                             {{"level", level}, {"scene", scene}, {"nextBoss", BossTypeName(_nextBoss)}});
    engine::Runtime::Get().LoadScene(scene);
}

void LevelManager::SaveProgress() {
    if (_level <= 0) {
        if (_currentLevel < MaxLevel) _currentLevel += 1;
        auto& stored = engine::StoredSettings::Shared();
        // Both keys in one write: a crash between two writes would pair a new level with an old count.
        stored.SetAutoSave(false);
        stored.SetInt(CurrentLevelKey, _currentLevel);
        stored.SetInt(BossCompletedKey, _bossesCompleted);
        stored.Save();
        stored.SetAutoSave(true);
    } else if (_currentTestLevel < MaxLevel) {
        _currentTestLevel += 1;
    }
}

int LevelManager::SelectLevel(int n) {
    const GameSettings* settings = _gameSettings.Get();
    if (!settings) settings = GameSettings::Settings();
    const MinMaxValue bossLevels = settings ? settings->BossLevels : MinMaxValue{};
    const int delay = settings ? settings->BossLevelDelay : 0;
    const int s = SceneCount();
    // With bosses at 5..9 and 30 scenes, r is 20: build indices 10 to 29.
    const int r = s - bossLevels.Max - 1;  // regular scenes: Max + 1 .. S - 1

    // Full fives before level n: 0 for levels 1 to 5, 1 for 6 to 10. With a delay of 5 that is the
    // number of boss levels already behind, so n - c numbers the regular levels without gaps:
    // level 4 gives 4, level 6 gives 5.
    const int c = (n - 1) / 5;
    _bossesCompleted = c;
    // A zero delay would divide by zero: it means no level is a boss level.
    const bool bossLevel = delay > 0 && CurrentLevel() % delay == 0;
    if (!bossLevel) {
        if (n - c > r) {
            // SetNextBoss may reseed the shared generator, so it must come before InitState; the
            // other way round, the scene would be drawn from the boss's seed.
            SetNextBoss(n, r, r, true);
            engine::Random::InitState(static_cast<uint32_t>(n - c - r));
            return engine::Random::Range(bossLevels.Max + 1, s - 1);
        }
        SetNextBoss(n, r, r, c > bossLevels.Count());
        // With Max 9, level 7 has c = 1 and takes scene 9 + 6 = 15.
        return bossLevels.Max + (n - c);
    }
    if (c <= bossLevels.Count()) return bossLevels.Min + c;
    // This seed and range must stay equal to those in SetNextBoss, or the predicted boss and the
    // scene drawn here would differ.
    engine::Random::InitState(static_cast<uint32_t>(n - r));
    return engine::Random::Range(bossLevels.Min, bossLevels.Max);
}

void LevelManager::SetNextBoss(int levelNumber, int /*levelsToBoss*/, int gameSceneCount, bool random) {
    game::Levels* levels = _levels.Get();
    if (!levels) levels = game::Levels::Instance();
    if (!levels) {
        // _nextBoss keeps its previous value here.
        engine::Log::Error("LevelManager has no Levels table to predict the next boss");
        return;
    }
    if (random) {
        const GameSettings* settings = _gameSettings.Get();
        if (!settings) settings = GameSettings::Settings();
        const MinMaxValue bossLevels = settings ? settings->BossLevels : MinMaxValue{};
        // Rounds down to a multiple of 5, so m + 5 is the next boss level at a delay of 5. For
        // level 26 with 20 regular scenes, m is 25 and the seed 30 - 20 = 10, the same seed
        // SelectLevel uses when level 30 is drawn.
        const int m = levelNumber / 5 * 5;
        engine::Random::InitState(static_cast<uint32_t>(m + 5 - gameSceneCount));
        const int k = engine::Random::Range(bossLevels.Min, bossLevels.Max);
        _nextBoss = levels->GetBossTypeByLevel(k, true);
    } else {
        _nextBoss = levels->GetBossTypeByLevel(levelNumber, false);
    }
}

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& t) {
    // In normal play a _currentLevel set by content lasts only until Start replaces it from
    // storage.
    t.Field("_level", &LevelManager::_level)
        .Field("_levels", &LevelManager::_levels)
        .Field("_gameSettings", &LevelManager::_gameSettings)
        .Field("_currentLevel", &LevelManager::_currentLevel);
}

}  // namespace game
