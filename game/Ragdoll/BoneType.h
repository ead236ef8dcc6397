#pragma once

namespace game {

/// Kind of a body part; pushes can pick parts by it.
enum class BoneType {
    Head = 0,
    UpLeg = 1,
    Leg = 2,
    Spline = 3,
    Hips = 4,
    Arm = 5,
    ForceArm = 6,
    Default = 7
};

/// The kind's name as written in content ("Head", "UpLeg", ...).
inline const char* BoneTypeName(BoneType type) {
    switch (type) {
        case BoneType::Head:
            return "Head";
        case BoneType::UpLeg:
            return "UpLeg";
        case BoneType::Leg:
            return "Leg";
        case BoneType::Spline:
            return "Spline";
        case BoneType::Hips:
            return "Hips";
        case BoneType::Arm:
            return "Arm";
        case BoneType::ForceArm:
            return "ForceArm";
        case BoneType::Default:
            return "Default";
    }
    return "Default";
}

}  // namespace game
