#include "game/Daily/DailyBonusData.h"

#include "engine/time/LocalClock.h"

namespace game {

DailyBonusData::DailyBonusData() {
    const engine::LocalTime midnight = engine::LocalClock::Now().LocalMidnight();
    LastCollectBonusDate = engine::LocalClock::FormatRoundTrip(midnight.AddSeconds(-86400.0));
}

}  // namespace game
