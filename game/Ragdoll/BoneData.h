#pragma once
// One body part's record: its recorded pose, its body and how it gets back up.
#include <string>

#include "engine/content/Reflection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Ragdoll/BoneType.h"

namespace game {

struct BoneData {
    BoneData() = default;
    BoneData(const engine::Vector3& position, const engine::Quaternion& rotation, game::BoneType boneType,
             engine::Rigidbody* boneBody, std::string name, engine::Transform* upTransform, float upSpeed,
             float animateSpeed)
        : Name(std::move(name)),
          Position(position),
          Rotation(rotation),
          UpTransform(upTransform),
          BoneBody(boneBody),
          UpSpeed(upSpeed),
          AnimateSpeed(animateSpeed),
          BoneType(boneType) {}

    /// Records of the same body part: their names are equal.
    friend bool operator==(const BoneData& a, const BoneData& b) { return a.Name == b.Name; }

    static void Reflect(engine::TypeBuilder<BoneData>& t) {
        t.Field("Name", &BoneData::Name)
            .Field("Position", &BoneData::Position)
            .Field("Rotation", &BoneData::Rotation)
            .Field("UpTransform", &BoneData::UpTransform)
            .Field("BoneBody", &BoneData::BoneBody)
            .Field("UpSpeed", &BoneData::UpSpeed)
            .Field("AnimateSpeed", &BoneData::AnimateSpeed)
            .Field("BoneType", &BoneData::BoneType);
    }

    /// The body part's scene-object name.
    std::string Name;
    /// World position of the recorded pose.
    engine::Vector3 Position{0};
    /// Rotation of the recorded pose.
    engine::Quaternion Rotation{1, 0, 0, 0};
    /// Target to move to when getting up; may be empty.
    engine::Ref<engine::Transform> UpTransform;
    /// The part's rigid body.
    engine::Ref<engine::Rigidbody> BoneBody;
    /// Speed toward UpTransform (distance per second; also the rotation blend rate).
    float UpSpeed = 0;
    /// Rotation blend rate toward Rotation when there is no UpTransform.
    float AnimateSpeed = 0;
    /// Kind of the part.
    game::BoneType BoneType = game::BoneType::Default;
};

}  // namespace game
