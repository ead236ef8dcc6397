#pragma once
#include <memory>
#include <string>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Event.h"
#include "game/Frame/PlatformType.h"
#include "game/Progress/CurrencyType.h"
#include "game/Progress/NotAddedData.h"
#include "game/Save/SerializableDictionary.h"
#include "game/Skins/SkinType.h"

namespace game {

/// The progress record of the run ("Progress.json"): balances, cards per skin, the selected skin,
/// pending grants, collected pick-ups, the bonus-level schedule, vibration and the tutorial flag.
/// One live record for the whole run, `Instance()`; every change is followed by `Save()`.
class ProgressObserver {
public:
    static constexpr const char* _jsonPath = "_Workspace/Saves/";
    static constexpr const char* _jsonName = "Progress.json";

    SerializableDictionary<SkinType, int> SkinsInfo;
    SerializableDictionary<int, std::string> LevelsInfo;
    SerializableDictionary<int, NotAddedData> NotAddedInfo;
    PlatformType LastPlatrofrm = PlatformType::IOS;
    SkinType LastChoosenSkin = SkinType::DefaultHero;
    bool Vibrate = true;
    bool TutorialCompleted = false;
    int _keysCount = 0;
    int _banknoteCount = 0;
    int _nextBonesLevel = 0;
    int _nextBonusLevelTip = 0;

    /// A balance changed (not saved).
    engine::Event<CurrencyType, int> CurrencyAdded;

    int KeysCount() const { return _keysCount; }
    int BanknoteCount() const { return _banknoteCount; }
    /// The one way a balance changes: a gain (count > 0) or an expense (count < 0). Raises
    /// CurrencyAdded (also for an unknown type, which changes nothing); does not save.
    void AddCurrency(CurrencyType type, int count);

    /// The run's record (null before the start scene created it).
    static ProgressObserver* Instance() { return _instance.get(); }
    static const char* GetRecommendedPath() { return _jsonName; }

    /// Loads or creates the record; an error when there is one already.
    static void CreateProgressObserver();
    /// Reads "Progress.json"; a missing, damaged or foreign file gives a new progress (a damaged or
    /// foreign one is kept aside first).
    static ProgressObserver* Load();
    /// Writes the record (creating a new progress when there is none), with the live settings.
    static void Save();
    /// The record's vibration choice from the live settings.
    void SaveSettings();
    /// The live settings' vibration choice from the record.
    void UpdateSettings();

    /// The next bonus offer: the current level plus a number drawn from BonusLevelsDelay (not saved).
    void SetNextBonusLevel();
    /// The next bonus tip: the current level plus BonusLevelTipDelay (not saved).
    void SetNextBonusLevelTip();

    /// Forgets the run's record without saving (a new run in the same process: tests, tools).
    static void Release() { _instance.reset(); }

    static void Reflect(engine::TypeBuilder<ProgressObserver>& t);

private:
    static void CreateNewProgress();
    static inline std::unique_ptr<ProgressObserver> _instance;
};

}  // namespace game
