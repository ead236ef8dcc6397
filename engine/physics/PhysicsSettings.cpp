// The layer collision matrix (a missing row collides with everything; a pair meets only if both rows
// allow it) and the checks that turn bad "PhysicsSettings" values into clear faults.
#include "engine/physics/PhysicsSettings.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/content/Reflection.h"

namespace engine {

// Reads and edits the layer matrix, in which row n holds one bit for each layer, and checks and
// reflects the settings. `RowMask` is the single reader that gives missing rows their meaning, and
// `LayersCollide` builds on it. An invalid layer gets an empty mask, so it collides with nothing.
// Rows are stored as 64-bit integers, of which only the low 32 bits are used.
uint32_t PhysicsSettings::RowMask(int layer) const {
    if (layer < 0 || layer >= 32) return 0;
    if (static_cast<size_t>(layer) >= layerCollisionMasks.size()) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(layerCollisionMasks[static_cast<size_t>(layer)] & 0xFFFFFFFF);
}

// Both directions must agree: if row 3 lacks bit 5, layers 3 and 5 do not meet even when row 5 has
// bit 3.
bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return ((RowMask(a) >> b) & 1u) && ((RowMask(b) >> a) & 1u);
}

// Ignoring 3 and 5 clears bit 5 in row 3 (0xFFFFFFDF) and bit 3 in row 5 (0xFFFFFFF7). Invalid
// layers change nothing.
void PhysicsSettings::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Missing rows are filled with all bits set, so padding the matrix does not change what they
    // mean.
    if (layerCollisionMasks.size() < 32) layerCollisionMasks.resize(32, 0xFFFFFFFFll);
    auto set = [&](int row, int bit) {
        int64_t& m = layerCollisionMasks[static_cast<size_t>(row)];
        if (ignore) {
            m &= ~(int64_t(1) << bit);
        } else {
            m |= int64_t(1) << bit;
        }
    };
    set(a, b);
    set(b, a);
}

// Appends to `faults` without clearing it and goes through every test, so one call can report
// several faults.
void PhysicsSettings::Check(std::vector<std::string>& faults) const {
    if (!math::IsFinite(gravity)) faults.push_back("gravity must be finite");
    if (solverIterations < 1)
        faults.push_back(fmt::format("solverIterations must be at least 1 (got {0})", solverIterations));
    if (layerCollisionMasks.size() > 32)
        faults.push_back(
            fmt::format("layerCollisionMasks has {0} rows; there are 32 layers", layerCollisionMasks.size()));
    for (size_t i = 0; i < layerCollisionMasks.size(); ++i)
        if (layerCollisionMasks[i] < 0 || layerCollisionMasks[i] > 0xFFFFFFFFll)
            faults.push_back(
                fmt::format("layerCollisionMasks[{0}] must be a 32-bit mask (0 to 4294967295)", i));
    // The finite test is needed because NaN would pass `< 0` unnoticed.
    if (!std::isfinite(sleepLinearVelocity) || sleepLinearVelocity < 0)
        faults.push_back("sleepLinearVelocity must be 0 or more");
    if (!std::isfinite(sleepAngularVelocity) || sleepAngularVelocity < 0)
        faults.push_back("sleepAngularVelocity must be 0 or more");
    if (!std::isfinite(contactOffset) || contactOffset < 0)
        faults.push_back("contactOffset must be 0 or more");
}

// The strings are the field names in content, and validation runs through `Check`.
void PhysicsSettings::Reflect(TypeBuilder<PhysicsSettings>& t) {
    t.Field("gravity", &PhysicsSettings::gravity)
        .Field("solverIterations", &PhysicsSettings::solverIterations)
        .Field("layerCollisionMasks", &PhysicsSettings::layerCollisionMasks)
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .Field("sleepLinearVelocity", &PhysicsSettings::sleepLinearVelocity)
        .Field("sleepAngularVelocity", &PhysicsSettings::sleepAngularVelocity)
        .Field("contactOffset", &PhysicsSettings::contactOffset)
        .Validate([](const PhysicsSettings& s, std::vector<std::string>& faults) { s.Check(faults); });
}

}  // namespace engine
