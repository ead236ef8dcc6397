/*
 * Carries the frame-rate cap as a reflected field, 240 by default, together with a check on the
 * value.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"

namespace game {

/// Caps the frame rate when the scene opens.
class FPSController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FPSController>& t) {
        t.Field("_maxFPS", &FPSController::_maxFPS)
            .Validate([](const FPSController& c, std::vector<std::string>& faults) {
                // Zero fails as well as negatives; 1 is the lowest cap accepted.
                if (c._maxFPS <= 0) faults.push_back("_maxFPS must be greater than 0");
            });
    }

protected:
    void Awake() override;

private:
    int _maxFPS = 240;
};

}  // namespace game
