/*
 * Makes a settings asset reachable through a static instance whose object survives scene loads.
 * Settings() returns the asset assigned in content and does not run its Init, so this component
 * alone does not set GameSettings::Settings().
 */
#pragma once
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Frame/GameSettings.h"

namespace game {

/// Holds the settings asset on a surviving object, so every scene can reach it.
class GameSettingsBeahviour : public engine::Component {
public:
    static GameSettingsBeahviour* Instance() { return _instance.Get(); }
    GameSettings* Settings() const { return _gameSettings.Get(); }

    static void Reflect(engine::TypeBuilder<GameSettingsBeahviour>& t) {
        t.Field("_gameSettings", &GameSettingsBeahviour::_gameSettings);
    }

protected:
    void Awake() override {
        // Instance() returns the component that woke last.
        _instance.Reset(this);
        engine::GameObject::DontDestroyOnLoad(gameObject());
    }

private:
    static inline engine::Ref<GameSettingsBeahviour> _instance;
    engine::Asset<GameSettings> _gameSettings;
};

}  // namespace game
