#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Random.h"

namespace game {

/// A designer's whole-number range, both ends included.
struct MinMaxValue {
    int Min = 0;
    int Max = 0;

    /// A random whole number in [Min, Max].
    int Value() const { return engine::Random::Range(Min, Max); }
    int Count() const { return Max - Min; }

    static void Reflect(engine::TypeBuilder<MinMaxValue>& t) {
        t.Field("Min", &MinMaxValue::Min).Field("Max", &MinMaxValue::Max);
    }
};

/// A designer's float range.
struct MinMaxFloatValue {
    float Min = 0;
    float Max = 0;

    /// A random float in [Min, Max].
    float Value() const { return engine::Random::Range(Min, Max); }
    float Count() const { return Max - Min; }

    static void Reflect(engine::TypeBuilder<MinMaxFloatValue>& t) {
        t.Field("Min", &MinMaxFloatValue::Min).Field("Max", &MinMaxFloatValue::Max);
    }
};

}  // namespace game
