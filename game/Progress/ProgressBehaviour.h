#pragma once
#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Frame/GameSettings.h"
#include "game/Skins/SkinType.h"

namespace game {

/// Holds the run's progress record: loads or creates it when the platform selector starts the run,
/// makes the saved vibration choice live, and saves the record when the run ends. Survives scene loads.
class ProgressBehaviour : public engine::Component {
public:
    SkinType FirstSkinIOS = SkinType::DefaultHero;
    SkinType FirstSkinAndroid = SkinType::DefaultHero;

    static ProgressBehaviour* Instance() { return _instance.Get(); }
    game::GameSettings* GameSettings() const { return _gameSettings.Get(); }

    /// Called by the platform selector: becomes the holder and loads or creates the record.
    void Init();

    static void Reflect(engine::TypeBuilder<ProgressBehaviour>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ProgressBehaviour> _instance;
    engine::Asset<game::GameSettings> _gameSettings;
    bool _initialised = false;
};

}  // namespace game
