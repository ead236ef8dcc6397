// check-content turns away trap tuning that leaves a trap short of a state it is meant to reach: a
// flamethrower pose that no turned part ever reads back, or a speed that never gets anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "game/GameTypes.h"
#include "support/ComponentCheck.h"

namespace {

std::vector<engine::ContentError> Check(const std::string& component) {
    return contentcheck::CheckComponent(component, "showcase");
}

std::string All(const std::vector<engine::ContentError>& faults) {
    return contentcheck::FaultLines(faults);
}

std::string Firegun(const std::string& states, float speed = 50) {
    return R"({"type": "TrapFiregun", "id": 2, "_speed": )" + std::to_string(speed) +
           R"(, "_rotateStates": [)" + states + "]}";
}
std::string Pose(const char* leg, const char* gun) {
    return std::string(R"({"Vector_1": )") + leg + R"(, "Vector_2": )" + gun + "}";
}

TEST(TrapContentChecks, StatesATrapCanNeverReachAreReported) {
    struct Case {
        std::string component;
        std::vector<std::string> faults;  // a part of each message, in order; none: the trap is fine
    } cases[] = {
        // The shipped flamethrower's poses: every angle as it reads back.
        {Firegun(Pose("[0, 0, 35]", "[0, 0, 10]") + ", " + Pose("[0, 0, 0]", "[0, 0, 0]") + ", " +
                 Pose("[0, 0, 325]", "[0, 0, 350]")),
         {}},
        // A turn written the other way round reads back as 325: the gun turns toward -35 for ever.
        {Firegun(Pose("[0, 0, 0]", "[0, 0, 0]") + ", " + Pose("[0, 0, -35]", "[0, 0, 0]")),
         {"_rotateStates[1].Vector_1 (0, 0, -35) can never be reached", "reads (0, 0, 325"}},
        {Firegun(Pose("[0, 0, 0]", "[0, 360, 0]") + ", " + Pose("[0, 0, 0]", "[0, 0, 0]")),
         {"_rotateStates[0].Vector_2 (0, 360, 0) can never be reached"}},
        // A pitch past straight up reads back as the same rotation turned about y and z instead.
        {Firegun(Pose("[120, 0, 0]", "[0, 0, 0]") + ", " + Pose("[0, 0, 0]", "[0, 0, 0]")),
         {"_rotateStates[0].Vector_1 (120, 0, 0) can never be reached"}},
        // Both parts of one pose are judged.
        {Firegun(Pose("[0, 0, 400]", "[0, -10, 0]") + ", " + Pose("[0, 0, 0]", "[0, 0, 0]")),
         {"_rotateStates[0].Vector_1", "_rotateStates[0].Vector_2"}},
        {Firegun(Pose("[0, 0, 0]", "[0, 0, 0]") + ", " + Pose("[0, 90, 0]", "[0, 0, 0]"), 0),
         {"_speed must be greater than 0 (got 0): with 2 poses"}},
        // One pose never turns, whatever the speed.
        {Firegun(Pose("[0, 90, 0]", "[0, 0, 30]"), 0), {}},
        {R"({"type": "PingPongTrap", "id": 2, "_speed": 3})", {}},
        {R"({"type": "PingPongTrap", "id": 2, "_speed": 0})",
         {"_speed must be greater than 0 (got 0): the saw"}},
        {R"({"type": "GloveTrap", "id": 2, "_speed": 14, "_backSpeed": 3})", {}},
        {R"({"type": "GloveTrap", "id": 2, "_speed": -1, "_backSpeed": 3})",
         {"the glove would never reach its target"}},
        {R"({"type": "GloveTrap", "id": 2, "_speed": 14, "_backSpeed": 0})",
         {"_backSpeed must be greater than 0 (got 0): the glove would never come back"}},
        {R"({"type": "TrapTesla", "id": 2, "_sparkSpeed": 0, "_teslas": [{"ref": 3}, {"ref": 4}]},
            {"type": "Tesla", "id": 3}, {"type": "Tesla", "id": 4})",
         {"_sparkSpeed must be greater than 0 (got 0): the spark would never leave the first of its 2 "
          "coils"}},
        {R"({"type": "TrapTesla", "id": 2, "_sparkSpeed": 7, "_teslas": [{"ref": 3}, {"ref": 4}]},
            {"type": "Tesla", "id": 3}, {"type": "Tesla", "id": 4})",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const auto faults = Check(c.component);
        const std::string all = All(faults);
        if (c.faults.empty()) {
            EXPECT_TRUE(faults.empty()) << all;
            continue;
        }
        EXPECT_FALSE(faults.empty());
        size_t from = 0;
        for (const std::string& part : c.faults) {
            const size_t at = all.find(part, from);
            EXPECT_NE(at, std::string::npos) << "no \"" << part << "\" in\n" << all;
            if (at != std::string::npos) from = at;
        }
    }
}

}  // namespace
