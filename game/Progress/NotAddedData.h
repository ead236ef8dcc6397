#pragma once
#include <cstdint>

#include "engine/content/Reflection.h"

namespace game {

/// What kind of grant waits in the pending amounts.
enum class NotAddedType : int32_t {
    Money = 0,
    Keys = 1,
    Skin = 2,
};

/// An amount granted but not yet added to a balance (a reward still flying to the wallet).
struct NotAddedData {
    game::NotAddedType NotAddedType = game::NotAddedType::Money;
    int Value = 0;

    NotAddedData() = default;
    NotAddedData(game::NotAddedType type, int value) : NotAddedType(type), Value(value) {}

    static void Reflect(engine::TypeBuilder<NotAddedData>& t) {
        t.Field("NotAddedType", &NotAddedData::NotAddedType).Field("Value", &NotAddedData::Value);
    }
};

}  // namespace game
