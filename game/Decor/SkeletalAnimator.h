#pragma once
// Plays one 2D skeletal animation of a decoration or of the tutorial pointer by a game key: the key
// table maps the game's names to the figure's animation names. Hidden until something plays.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Save/SerializableDictionary.h"

namespace engine {
class SkeletalFigure;
class SkeletalGraphic;
class SkeletalAnimationState;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class SkeletalAnimator : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SkeletalAnimator>& t);

    /// Shows the object and plays the animation mapped to `key` from `time` seconds in; a key with no
    /// entry logs an error and plays nothing. The interface figure is used when set, else the world one.
    void Play(const std::string& key, bool loop, float time);
    /// Shows the object and plays the animation of a random entry of the key table on the world figure.
    void PlayRandom(bool loop);
    bool IsPlaying() const { return _isPlaying; }
    /// Game key to figure animation name.
    const SerializableDictionary<std::string, std::string>& KeyNamePairs() const { return _keyNamePeirs; }

protected:
    void Awake() override;

private:
    engine::SkeletalAnimationState* PlayState();
    engine::SkeletalAnimationState* RandomState();

    SerializableDictionary<std::string, std::string> _keyNamePeirs;
    engine::Ref<engine::SkeletalFigure> _worldFigure;
    engine::Ref<engine::SkeletalGraphic> _uiFigure;
    bool _isPlaying = false;
};

}  // namespace game
