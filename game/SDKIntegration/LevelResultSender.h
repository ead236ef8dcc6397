#pragma once
#include "game/SDKIntegration/LevelFinishedResult.h"

namespace game {

/// One level attempt as analytics sees it: started once, finished once, the playtime on the real-time
/// clock (pauses and slow motion included).
class LevelResultSender {
public:
    /// `levelId`: the level number being played (0 without a level manager).
    explicit LevelResultSender(int levelId) : _levelId(levelId) {}

    /// Reports the level start; a second start is refused with an error line.
    void Start();
    /// Reports the result; a second finish is refused, a finish before the start is reported after an
    /// error line.
    void Finish(LevelFinishedResult result);

    bool IsFinishd() const { return _isFinishd; }
    bool IsStarted() const { return _levelStarted; }
    int LevelId() const { return _levelId; }
    float StartTime() const { return _startTime; }

private:
    float _startTime = 0;
    int _levelId = 0;
    bool _levelStarted = false;
    bool _isFinishd = false;
};

}  // namespace game
