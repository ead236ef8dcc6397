#pragma once
#include <cstdint>

namespace game {

/// The phone platform the build runs as; stored as its integer value.
enum class PlatformType : int32_t {
    IOS = 0,
    Android = 1,
};

/// "IOS", "Android", or "?" for a value outside the list.
const char* PlatformTypeName(PlatformType type);

}  // namespace game
