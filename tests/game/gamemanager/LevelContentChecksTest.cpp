/*
 * Feeds small JSON component descriptions through the content checker and compares the reported
 * faults with a table of expected messages. An empty expected text demands no faults; any other
 * demands exactly one fault whose message contains it.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Reflection.h"
#include "game/gamemanager/LevelTestSupport.h"
#include "support/ComponentCheck.h"

namespace {

std::vector<engine::ContentError> Check(const std::string& component) {
    return contentcheck::CheckComponent(component, "regular");
}

std::string All(const std::vector<engine::ContentError>& faults) {
    return contentcheck::FaultLines(faults);
}

TEST(LevelContentChecks, BadTuningIsReportedByField) {
    // Rows for a "greater than 0" rule use 0 itself, while "0 or more" rows need a negative value.
    // The Prison rows show a conditional rule: _fixedDamage 0 is a fault when _damageIsFixed is
    // true and accepted when it is false. For ranges, Min 4 with Max 2 breaks the order, while Min
    // -1 with Max 2 keeps the order but breaks the lower bound.
    struct Case {
        const char* component;
        const char* fault;  // empty: the component is fine
    } cases[] = {
        {R"({"type": "TimeController", "id": 2, "_fixedUpdateTime": 0.02, "_defaultTimeScale": 1})", ""},
        {R"({"type": "TimeController", "id": 2, "_fixedUpdateTime": 0})",
         "_fixedUpdateTime must be greater than 0"},
        {R"({"type": "TimeController", "id": 2, "_defaultTimeScale": -1})",
         "_defaultTimeScale must be 0 or more"},
        {R"({"type": "CameraController", "id": 2, "_moveSpeed": -3})", "_moveSpeed must be 0 or more"},
        {R"({"type": "SimpleEffect", "id": 2, "_returnToPoolTime": -0.5})",
         "_returnToPoolTime must be 0 or more"},
        {R"({"type": "DamageEffect", "id": 2, "_returnToPoolTime": -1})",
         "_returnToPoolTime must be 0 or more"},
        {R"({"type": "Confetti", "id": 2, "_shootDelay": -1})", "_shootDelay must be 0 or more"},
        {R"({"type": "Prison", "id": 2, "_minimalDamage": -2})", "_minimalDamage must be 0 or more"},
        {R"({"type": "Prison", "id": 2, "_damageIsFixed": true, "_fixedDamage": 0})",
         "_fixedDamage must be greater than 0"},
        {R"({"type": "Prison", "id": 2, "_damageIsFixed": false, "_fixedDamage": 0})", ""},
        {R"({"type": "PlayerSpawner", "id": 2, "_sidePlayersCount": -1})",
         "_sidePlayersCount must be 0 or more"},
        {R"({"type": "PlayerSpawner", "id": 2, "_randomWebDistance": {"Min": 4, "Max": 2}})",
         "_randomWebDistance.Min must not exceed Max"},
        {R"({"type": "PlayerSpawner", "id": 2, "_randomPositionScale": {"Min": -1, "Max": 2}})",
         "_randomPositionScale.Min must be 0 or more"},
        {R"({"type": "FPSController", "id": 2, "_maxFPS": 0})", "_maxFPS must be greater than 0"},
        {R"({"type": "GameEfectsManager", "id": 2})", ""},
    };
    for (const Case& c : cases) {
        const auto faults = Check(c.component);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.component << "\n" << All(faults);
        } else {
            // Has to be an ASSERT, since reading faults[0] from an empty list is undefined
            // behaviour. A mismatch leaves the whole test, so the rows after it go unchecked.
            ASSERT_EQ(faults.size(), 1u) << c.component << "\n" << All(faults);
            EXPECT_NE(faults[0].message.find(c.fault), std::string::npos) << All(faults);
        }
    }
}

}  // namespace
