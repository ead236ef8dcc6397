/*
 * Adds the decoration components to the type registry under string names spelled like their
 * classes.
 */
#include "game/Decor/DecorTypes.h"

#include "engine/content/Reflection.h"
#include "game/Decor/RandomizeSkeletalFrame.h"
#include "game/Decor/SkeletalAnimator.h"

namespace game {

void RegisterDecorTypes(engine::TypeRegistry& r) {
    r.AddComponent<SkeletalAnimator>("SkeletalAnimator");
    r.AddComponent<RandomizeSkeletalFrame>("RandomizeSkeletalFrame");
}

}  // namespace game
