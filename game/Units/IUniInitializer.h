#pragma once

namespace game {

class Unit;

/// Dresses a unit when it starts.
class IUniInitializer {
public:
    virtual ~IUniInitializer() = default;
    virtual void Initialize(Unit* unit) = 0;
};

}  // namespace game
