/*
 * Keeps the single progress record in memory and moves it to and from its JSON file. Load either
 * adopts the file's record, after adding missing skins and raising negative balances to zero, or
 * falls through to Save, which builds a fresh record and writes it. AddCurrency and the two bonus
 * setters change memory only, so their callers must save afterwards. The vibration flag travels
 * both ways: SaveSettings takes it from the live settings before a write, UpdateSettings gives it
 * back.
 */
#include "game/Progress/ProgressObserver.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "game/Frame/GameSettingsBeahviour.h"
#include "game/Frame/PlatformSelector.h"
#include "game/GameManager/LevelManager.h"
#include "game/Progress/ProgressBehaviour.h"
#include "game/Save/ClassSerializer.h"
#include "game/Save/SavePathsSettings.h"

namespace game {

namespace {
// Skin values run from 0 to 12 here; a skin with a higher number gets no entry in SkinsInfo until
// this is raised.
constexpr int SkinCount = 13;
}

void ProgressObserver::CreateProgressObserver() {
    // A second load would replace the live record, dropping unsaved changes and leaving pointers
    // taken from Instance() dangling.
    if (_instance) {
        engine::Log::Error("Progress observer alredy initialized.");
        return;
    }
    Load();
}

ProgressObserver* ProgressObserver::Load() {
    bool isLoaded = false;
    auto loaded = ClassSerializer<ProgressObserver>::DeserializerClass(_jsonName, isLoaded);
    if (isLoaded) {
        engine::Log::Info("Progress has been loaded");
        if (loaded->LastPlatrofrm == PlatformSelector::PlatformType()) {
            // A record from an older build or edited by hand may lack skins added since.
            for (int s = 0; s < SkinCount; ++s)
                if (!loaded->SkinsInfo.ContainsKey(static_cast<SkinType>(s)))
                    loaded->SkinsInfo.Add(static_cast<SkinType>(s), 0);
            // The game never writes a balance below zero; an edited one would make every price payable
            // only after it is paid back.
            for (auto [field, count] : {std::pair{"_banknoteCount", &loaded->_banknoteCount},
                                        std::pair{"_keysCount", &loaded->_keysCount}})
                if (*count < 0) {
                    engine::Log::Warning("{0}: {1}: {2} is below zero, counted as 0", saves::GetPath(_jsonName),
                                         field, *count);
                    *count = 0;
                }
            // The record goes live only after the repairs above, so other code does not see a
            // missing skin or a negative balance.
            _instance = std::move(loaded);
            return _instance.get();
        }
        const bool known = loaded->LastPlatrofrm == PlatformType::IOS || loaded->LastPlatrofrm == PlatformType::Android;
        if (!known) {
            // Not a platform the game writes: a damaged record, kept for a person to look at.
            const std::string aside = saves::KeepAside(_jsonName, ".damaged");
            engine::Log::Warning("{0}: LastPlatrofrm: {1} is not a platform; new progress{2}", saves::GetPath(_jsonName),
                                 static_cast<int>(loaded->LastPlatrofrm),
                                 aside.empty() ? std::string() : ", the file kept as " + aside);
        } else {
            engine::Log::Info("Platform difference, will be create new progress");
            // What the player earned on the other platform is not thrown away.
            const std::string aside =
                saves::KeepAside(_jsonName, std::string(".") + PlatformTypeName(loaded->LastPlatrofrm));
            if (!aside.empty()) engine::Log::Info("The other platform's progress is kept as {0}", aside);
        }
    }
    // Relies on _instance being empty: Save then builds a new progress and writes it under the
    // normal file name. That is why a record worth keeping has to be moved aside before this
    // point.
    Save();
    engine::Log::Info("New Progress was created");
    return _instance.get();
}

// Gives every skin an entry of 0, then raises the platform's first skin to 10 and selects it. On a
// platform other than iOS or Android no skin is raised and the default selection stays.
void ProgressObserver::CreateNewProgress() {
    _instance = std::make_unique<ProgressObserver>();
    ProgressObserver& p = *_instance;
    for (int s = 0; s < SkinCount; ++s)
        p.SkinsInfo.Add(static_cast<SkinType>(s), 0);
    const game::PlatformType platform = PlatformSelector::PlatformType();
    ProgressBehaviour* holder = ProgressBehaviour::Instance();
    if (platform == game::PlatformType::IOS || platform == game::PlatformType::Android) {
        SkinType first = SkinType::DefaultHero;
        if (holder)
            first = platform == game::PlatformType::IOS ? holder->FirstSkinIOS : holder->FirstSkinAndroid;
        if (p.SkinsInfo.ContainsKey(first)) p.SkinsInfo[first] = 10;
        p.LastChoosenSkin = first;
    }
    p.LastPlatrofrm = platform;
    if (const GameSettings* settings = holder ? holder->GameSettings() : GameSettings::Settings()) {
        // No current level is added here, so a delay of 3 puts the first offer at level 3.
        p._nextBonesLevel = settings->BonusLevelsDelay.Value();
        p._nextBonusLevelTip = settings->BonusLevelTipDelay;
    }
    if (SavePathsSettings* paths = SavePathsSettings::Instance())
        paths->AddPath("_Workspace/Saves/Progress.json", _jsonName);
}

namespace {
// Prefers the holder's settings and falls back to the shared ones when there is no holder or it
// has none. The callers treat a null result as a delay of 0.
const GameSettings* BonusSettings() {
    if (ProgressBehaviour* holder = ProgressBehaviour::Instance(); holder && holder->GameSettings())
        return holder->GameSettings();
    return GameSettings::Settings();
}
int CurrentLevelNumber() {
    const LevelManager* manager = LevelManager::Instance();
    return manager ? manager->CurrentLevel() : 1;
}
}  // namespace

// On level 7 a drawn delay of 3 sets the next offer to level 10. Without a level manager the count
// starts from level 1.
void ProgressObserver::SetNextBonusLevel() {
    const GameSettings* settings = BonusSettings();
    _nextBonesLevel = CurrentLevelNumber() + (settings ? settings->BonusLevelsDelay.Value() : 0);
}

void ProgressObserver::SetNextBonusLevelTip() {
    const GameSettings* settings = BonusSettings();
    _nextBonusLevelTip = CurrentLevelNumber() + (settings ? settings->BonusLevelTipDelay : 0);
}

void ProgressObserver::AddCurrency(CurrencyType type, int count) {
    const char* name = "Unknown";
    int balance = 0;
    // A balance stays within 0 and the largest int: a sum past it would wrap to a debt.
    auto add = [count](int& balance) {
        // The sum is taken in 64 bits before it is clamped: a balance of 30 with a count of -50
        // gives 0, and 2147483647 plus 10 stays 2147483647.
        balance = static_cast<int>(
            std::clamp<int64_t>(int64_t{balance} + count, 0, std::numeric_limits<int>::max()));
        return balance;
    };
    if (type == CurrencyType::Banknote) {
        name = "Banknote";
        balance = add(_banknoteCount);
    } else if (type == CurrencyType::Key) {
        name = "Key";
        balance = add(_keysCount);
    }
    engine::EventLog::Record("CurrencyAdded", {{"type", name}, {"amount", count}, {"balance", balance}});
    // Listeners get the requested count, not the clamped change: spending 50 from a balance of 30
    // reports -50. The balance is already updated, so they can read the true result from the
    // record.
    CurrencyAdded.Invoke(type, count);
}

void ProgressObserver::Save() {
    if (!_instance) CreateNewProgress();
    _instance->SaveSettings();
    ClassSerializer<ProgressObserver>::SerializeClass(*_instance, _jsonName);
}

void ProgressObserver::SaveSettings() {
    ProgressBehaviour* holder = ProgressBehaviour::Instance();
    // Without a holder or its settings the record keeps the choice it already has.
    if (const GameSettings* settings = holder ? holder->GameSettings() : nullptr) Vibrate = settings->Vibrate;
}

// Has to run before the first save that follows a load; otherwise SaveSettings would overwrite the
// loaded choice with the live value.
void ProgressObserver::UpdateSettings() {
    GameSettingsBeahviour* holder = GameSettingsBeahviour::Instance();
    if (GameSettings* settings = holder ? holder->Settings() : nullptr) settings->Vibrate = Vibrate;
}

void ProgressObserver::Reflect(engine::TypeBuilder<ProgressObserver>& t) {
    t.Field("SkinsInfo", &ProgressObserver::SkinsInfo)
        .Field("LevelsInfo", &ProgressObserver::LevelsInfo)
        .Field("NotAddedInfo", &ProgressObserver::NotAddedInfo)
        .Field("LastPlatrofrm", &ProgressObserver::LastPlatrofrm)
        .Field("LastChoosenSkin", &ProgressObserver::LastChoosenSkin)
        .Field("Vibrate", &ProgressObserver::Vibrate)
        .Field("TutorialCompleted", &ProgressObserver::TutorialCompleted)
        .Field("_keysCount", &ProgressObserver::_keysCount)
        .Field("_banknoteCount", &ProgressObserver::_banknoteCount)
        .Field("_nextBonesLevel", &ProgressObserver::_nextBonesLevel)
        .Field("_nextBonusLevelTip", &ProgressObserver::_nextBonusLevelTip);
}

}  // namespace game
