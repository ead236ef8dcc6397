#pragma once
#include "engine/content/ReflectFwd.h"
#include "game/Frame/CustomBehaviour.h"

namespace game {

/// A diagnostic piece of content: records "PhaseReached" (phase, object) in the event log for each
/// start-up phase it receives, so a scene's start-up order can be read from a run.
class PhaseReporter : public CustomBehaviour {
public:
    static void Reflect(engine::TypeBuilder<PhaseReporter>&) {}

    void EarlyAwake() override { Report("EarlyAwake"); }
    void LateAwake() override { Report("LateAwake"); }
    void EarlyStart() override { Report("EarlyStart"); }
    void LateStart() override { Report("LateStart"); }
    void AfterLateStart() override { Report("AfterLateStart"); }
    void OnGameStart() override { Report("OnGameStart"); }
    void AfterGameStart() override { Report("AfterGameStart"); }

private:
    void Report(const char* phase);
};

}  // namespace game
