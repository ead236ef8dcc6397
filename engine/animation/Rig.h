#pragma once
// A set of constraints under one object, blended as a whole by its weight (constraints below it
// multiply their own weight by it).
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class Rig final : public Component {
public:
    static void Reflect(TypeBuilder<Rig>& t);
    float Weight() const { return _weight; }
    void SetWeight(float w) { _weight = w < 0 ? 0 : (w > 1 ? 1 : w); }

private:
    float _weight = 1;
};

/// Marks the object whose rigs are evaluated; destroying it (with its rigs) hands the bones back to
/// animation or physics.
class RigBuilder final : public Component {
public:
    static void Reflect(TypeBuilder<RigBuilder>& t);
};

}  // namespace engine
