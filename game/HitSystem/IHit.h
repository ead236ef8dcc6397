#pragma once

namespace game {

struct HitData;

/// Something that can take a blow.
class IHit {
public:
    virtual ~IHit() = default;
    virtual void Hit(const HitData& hitData) = 0;
};

}  // namespace game
