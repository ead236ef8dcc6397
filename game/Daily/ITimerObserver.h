#pragma once
#include <string>

namespace game {

/// Shown the time left until the quests renew (the quests panel).
class ITimerObserver {
public:
    virtual ~ITimerObserver() = default;
    virtual void OnTimerPrint(const std::string& timer) = 0;
};

}  // namespace game
