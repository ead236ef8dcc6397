#pragma once

namespace game {

struct HitData;

/// What a body part knows of its unit.
class IUnit {
public:
    virtual ~IUnit() = default;
    virtual void Hit(const HitData& hitData) = 0;
    virtual void Kill() = 0;
};

}  // namespace game
