/*
 * Runs the start-up chain from a single Awake, so the order of the calls there decides the order
 * of initialisation. The platform is copied first from a static value, which means
 * SetLaunchPlatform has to be called before this component wakes.
 */
#include "game/Frame/PlatformSelector.h"

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "game/Progress/ProgressBehaviour.h"
#include "game/Skins/CardManager.h"
#include "game/Skins/SkinManager.h"

namespace game {

const char* PlatformTypeName(game::PlatformType type) {
    switch (type) {
        case game::PlatformType::IOS:
            return "IOS";
        case game::PlatformType::Android:
            return "Android";
    }
    // Reached only by a value outside the enum, such as one cast from the integer 7.
    return "?";
}

void PlatformSelector::Awake() {
    _instance.Reset(this);
    _platformType = _launchPlatform;
    if (GameSettings* settings = _gameSettings.Get())
        settings->Init();
    else
        engine::Log::Error("PlatformSelector has no game settings");
    // Cards and skins may be left unassigned without a message, unlike the settings and the
    // progress holder.
    if (CardManager* cards = _cardManager.Get()) cards->Init();
    if (SkinManager* skins = _skinManager.Get()) skins->Init();
    if (ProgressBehaviour* progress = _progressBehaviour.Get())
        progress->Init();
    else
        engine::Log::Error("PlatformSelector has no progress holder");
}

void PlatformSelector::OnDestroy() {
    // The check keeps an older selector, destroyed after a newer one woke, from clearing the newer
    // one's reference.
    if (_instance.Get() == this) _instance.Reset();
}

void PlatformSelector::Reflect(engine::TypeBuilder<PlatformSelector>& t) {
    t.Field("_selectedPlatformType", &PlatformSelector::_selectedPlatformType)
        .Field("_cardManager", &PlatformSelector::_cardManager)
        .Field("_skinManager", &PlatformSelector::_skinManager)
        .Field("_progressBehaviour", &PlatformSelector::_progressBehaviour)
        .Field("_gameSettings", &PlatformSelector::_gameSettings);
}

}  // namespace game
