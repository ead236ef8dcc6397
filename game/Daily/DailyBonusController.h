#pragma once
// The daily bonus: loads and saves "Daily Bonus.json", opens the panel at a level's start when the
// bonus is there (12 hours after the stored moment, so it renews at local noon), and moves the
// ladder on when it is collected.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/time/LocalClock.h"
#include "game/Daily/DailyBonusData.h"
#include "game/Daily/DailyRewardsOrder.h"
#include "game/Frame/CustomBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LevelController;

class DailyBonusController : public CustomBehaviour {
public:
    static constexpr const char* FMT = "O";
    static constexpr const char* _saveName = "Daily Bonus.json";
    static constexpr const char* _savePath = "_Workspace/Saves/Daily Bonus/";

    static DailyBonusController* Instance() { return _instance.Get(); }
    /// The panel was opened for a bonus not collected yet.
    static bool IsShown() { return _isShown; }
    static const char* GetSaveName() { return _saveName; }
    static const char* GetRecommendedSavePath() { return _saveName; }
    static const char* GetSavePath() { return _savePath; }

    game::DailyBonusData& DailyBonusData() { return *_data; }
    bool HasData() const { return _data != nullptr; }
    /// Now is at least 12 hours after the stored moment.
    bool IsAvailable() const;

    void EarlyStart() override;
    void Load();
    void Save();
    void OnDailyBonusAvaliable();
    void OnCollectBonus();
    void OnGameViewShown();

    static void Reflect(engine::TypeBuilder<DailyBonusController>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::unique_ptr<game::DailyBonusData> _data;
    DailyRewardNotification _dailyRewardNotification;
    engine::Ref<LevelController> _level;
    bool _listening = false;
    static inline engine::Ref<DailyBonusController> _instance;
    static inline bool _isShown = false;
};

}  // namespace game
