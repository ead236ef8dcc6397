/*
 * Keeps the state of one level attempt and passes its start and its result to the SDK facade.
 * Start stamps the real-time clock, and Finish subtracts that stamp to get the playtime, which
 * goes to the log and the event log but not to the SDK.
 */
#include "game/SDKIntegration/LevelResultSender.h"

#include <string>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/SDKIntegration/SdkFacade.h"

namespace game {

namespace {
std::string LevelName(int id) {
    return "level_" + std::to_string(id);
}
}  // namespace

void LevelResultSender::Start() {
    // The early return also protects the first start time from being overwritten.
    if (_levelStarted) {
        engine::Log::Error("Level alredy started!");
        return;
    }
    _levelStarted = true;
    _startTime = engine::Time::RealTime();
    SdkFacade::RaiseLevelStart(LevelName(_levelId));
    engine::Log::Info("Level start: " + std::to_string(_levelId));
}

void LevelResultSender::Finish(LevelFinishedResult result) {
    if (_isFinishd) {
        engine::Log::Error("Level alredy finishd!");
        return;
    }
    if (!_levelStarted) engine::Log::Error("Level not started!");
    _isFinishd = true;
    // With a start stamp of 12.5 and a clock now at 72.5, the playtime is 60.
    const float playtime = engine::Time::RealTime() - _startTime;
    engine::Log::Info("Level end: " + std::to_string(_levelId) + " Result: " +
                      LevelFinishedResultName(result) + " Playtime: " + std::to_string(playtime));
    engine::EventLog::Record("LevelResult", {{"level", LevelName(_levelId)},
                                             {"result", LevelFinishedResultName(result)},
                                             {"playtime", playtime}});
    SdkFacade::RaiseLevelFinished(LevelName(_levelId), result);
}

}  // namespace game
