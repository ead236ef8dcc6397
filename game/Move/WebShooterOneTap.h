#pragma once
#include "game/Frame/MinMaxValue.h"
#include "game/Move/WebShooter.h"

namespace game {

/// The web shooter of the scenes: one web per lifted finger, toward the touched point (side heroes
/// toward a point scattered around it).
class WebShooterOneTap : public WebShooter {
public:
    /// Scatter radius range of side heroes' shots (whole units).
    const MinMaxValue& RandomTapScale() const { return _randomTapScale; }
    void SetRandomTapScale(const MinMaxValue& range) { _randomTapScale = range; }

    static void Reflect(engine::TypeBuilder<WebShooterOneTap>& t);

protected:
    void Start() override;
    void OnHold(const InputData& /*inputData*/) override {}
    void OnTapUp(const InputData& inputData) override;

private:
    MinMaxValue _randomTapScale;
};

}  // namespace game
