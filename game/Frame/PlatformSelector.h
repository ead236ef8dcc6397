#pragma once
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/Frame/CustomBehaviour.h"
#include "game/Frame/GameSettings.h"
#include "game/Frame/PlatformType.h"

namespace game {

class CardManager;
class SkinManager;
class ProgressBehaviour;

/// Starts the run in the start scene: sets the platform, then initialises the settings (and the
/// save-file registry), the cards, the skins and the progress record, in that order.
class PlatformSelector : public CustomBehaviour {
public:
    static PlatformSelector* Instance() { return _instance.Get(); }
    /// The platform the run plays as (Android unless the command line chose iOS).
    static game::PlatformType PlatformType() { return _platformType; }
    /// The platform the next selector sets (the command line's --platform).
    static void SetLaunchPlatform(game::PlatformType type) { _launchPlatform = type; }

    static void Reflect(engine::TypeBuilder<PlatformSelector>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<PlatformSelector> _instance;
    static inline game::PlatformType _platformType = game::PlatformType::Android;
    static inline game::PlatformType _launchPlatform = game::PlatformType::Android;

    game::PlatformType _selectedPlatformType = game::PlatformType::Android;  // the editor's choice; unused
    engine::Ref<CardManager> _cardManager;
    engine::Ref<SkinManager> _skinManager;
    engine::Ref<ProgressBehaviour> _progressBehaviour;
    engine::Asset<GameSettings> _gameSettings;
};

}  // namespace game
