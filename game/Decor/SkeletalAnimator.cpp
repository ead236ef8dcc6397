/*
 * Translates game keys into animation names and plays them on one of two optional figures. Awake
 * hides the object, and Play or PlayRandom shows it again before choosing a figure, each with its
 * own preference when both are set. Link validation checks the key table against the figures'
 * data, so that a bad name is reported with the animations that are available.
 */
#include "game/Decor/SkeletalAnimator.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeletal/SkeletalFigure.h"
#include "engine/skeletal/SkeletalGraphic.h"

namespace game {

namespace {

// Joins the figure's animation names with commas for the fault text, with a wording of its own for
// an empty list.
std::string AnimationList(const engine::SkeletalFigureData& figure) {
    if (figure.animations.empty()) return "it has none";
    std::string out;
    for (const auto& a : figure.animations)
        out += (out.empty() ? "" : ", ") + a.name;
    return out;
}

}  // namespace

void SkeletalAnimator::Reflect(engine::TypeBuilder<SkeletalAnimator>& t) {
    t.Field("_keyNamePeirs", &SkeletalAnimator::_keyNamePeirs)
        .Field("_worldFigure", &SkeletalAnimator::_worldFigure)
        .Field("_uiFigure", &SkeletalAnimator::_uiFigure);
    // Either figure may be played (Play prefers the interface one, PlayRandom the world one), so
    // every name in the table must be an animation of each figure that is set.
    t.ValidateLinks([](const SkeletalAnimator& a, std::vector<std::string>& faults) {
        // Both arrays share one index: 0 is the world figure, 1 the interface figure. An entry is
        // null when the reference is unset or its figure data can't be had.
        const engine::SkeletalFigureData* figures[] = {
            a._worldFigure ? a._worldFigure->Figure().Get() : nullptr,
            a._uiFigure ? a._uiFigure->Figure().Get() : nullptr};
        // Holds addresses to avoid copying the paths. They are dereferenced only where the figure
        // data is non-null, which implies that the reference was set.
        const std::string* paths[] = {a._worldFigure ? &a._worldFigure->Figure().Path() : nullptr,
                                      a._uiFigure ? &a._uiFigure->Figure().Path() : nullptr};
        const auto& keys = a._keyNamePeirs.Keys();
        const auto& names = a._keyNamePeirs.Values();
        for (size_t f = 0; f < 2; ++f) {
            if (!figures[f]) continue;
            // Stops at the shorter list, so a table with 3 keys and 2 names is checked for two
            // pairs without reading past the end.
            for (size_t i = 0; i < keys.size() && i < names.size(); ++i)
                if (!figures[f]->FindAnimation(names[i]))
                    faults.push_back("_keyNamePeirs: key '" + keys[i] + "' plays '" + names[i] +
                                     "', which is not an animation of " +
                                     (f == 0 ? "_worldFigure" : "_uiFigure") + " (" + *paths[f] + ": " +
                                     AnimationList(*figures[f]) + ")");
        }
    });
}

void SkeletalAnimator::Awake() {
    gameObject()->SetActive(false);
}

// Gives the state of the interface figure first, then the world one, or null when neither is set;
// RandomState reverses this order.
engine::SkeletalAnimationState* SkeletalAnimator::PlayState() {
    if (_uiFigure) return &_uiFigure->AnimationState();
    if (_worldFigure) return &_worldFigure->AnimationState();
    return nullptr;
}

// The random pick is meant for world decorations; an animator that only has an interface figure
// plays on that one rather than failing on the empty world reference.
engine::SkeletalAnimationState* SkeletalAnimator::RandomState() {
    if (_worldFigure) return &_worldFigure->AnimationState();
    if (_uiFigure) return &_uiFigure->AnimationState();
    return nullptr;
}

void SkeletalAnimator::Play(const std::string& key, bool loop, float time) {
    _isPlaying = true;
    // Checked before the object is shown, so an unknown key doesn't reveal a hidden decoration.
    if (!_keyNamePeirs.ContainsKey(key)) {
        engine::Log::Error("Key doesn't contins '" + key + "'");
        return;
    }
    gameObject()->SetActive(true);
    engine::SkeletalAnimationState* state = PlayState();
    if (!state) {
        engine::Log::Error("SkeletalAnimator on " + gameObject()->Name() + " has no figure to play on");
        return;
    }
    // The key is known to exist by now. The start time is applied only once SetAnimation has
    // succeeded, so a failed change doesn't shift the track already there.
    if (state->SetAnimation(_keyNamePeirs[key], loop)) state->SetTrackTime(time);
}

void SkeletalAnimator::PlayRandom(bool loop) {
    gameObject()->SetActive(true);
    engine::SkeletalAnimationState* state = RandomState();
    if (!state) {
        engine::Log::Error("SkeletalAnimator on " + gameObject()->Name() + " has no figure to play on");
        return;
    }
    // Clearing comes before the table check, so an empty table still clears the state.
    state->Clear();
    if (_keyNamePeirs.Count() == 0) {
        engine::Log::Error("SkeletalAnimator on " + gameObject()->Name() + " has no keys to pick from");
        return;
    }
    // The bounds are the first and last index, 0 and 2 for three entries; the check above keeps an
    // empty table from passing -1 as the upper one.
    const int index = engine::Random::Range(0, _keyNamePeirs.Count() - 1);
    state->SetAnimation(_keyNamePeirs.AtIndex(index).second, loop);
}

}  // namespace game
