#pragma once
// Starts a decoration's animation at a random moment, so copies of one decoration don't move in step.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Frame/MinMaxValue.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SkeletalAnimator;

class RandomizeSkeletalFrame : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RandomizeSkeletalFrame>& t);

protected:
    void Start() override;

private:
    engine::Ref<SkeletalAnimator> _skeletalAnimator;
    MinMaxFloatValue _limits;  // range of the start time, seconds
    std::string _key;
    bool _loop = false;
};

}  // namespace game
