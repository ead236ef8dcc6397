#pragma once
// World-wide physics settings, loaded from the "PhysicsSettings" content asset.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    /// Constraint solver iterations per physics step.
    int solverIterations = 10;
    /// Row n: the layers layer n collides with (bit m = layer m). A pair collides only when both rows
    /// allow it, so one row is enough to keep two layers apart. Missing rows collide with everything.
    std::vector<int64_t> layerCollisionMasks;
    /// Whether queries see triggers unless told otherwise.
    bool queriesHitTriggers = true;
    /// Bodies slower than these (m/s, rad/s) for a while fall asleep.
    float sleepLinearVelocity = 0.1f;
    float sleepAngularVelocity = 0.1f;
    /// Shapes closer than this count as touching for contact events.
    float contactOffset = 0.01f;

    /// Whether layers `a` and `b` collide under the matrix.
    bool LayersCollide(int a, int b) const;
    /// Sets whether layers `a` and `b` ignore each other (both rows).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Mask of the layers `layer` collides with (its row, all bits when missing).
    uint32_t RowMask(int layer) const;

    /// Value checks for content: one message per fault.
    void Check(std::vector<std::string>& faults) const;

    static void Reflect(TypeBuilder<PhysicsSettings>& t);
};

}  // namespace engine
