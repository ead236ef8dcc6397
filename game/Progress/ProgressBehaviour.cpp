/*
 * Ties the life of the progress record to one component that outlasts scene changes. Init
 * registers the holder before it creates the record, because creation reads the first skins and
 * the settings through Instance(). Start then hands the saved vibration choice to the live
 * settings, and destruction saves and releases the record.
 */
#include "game/Progress/ProgressBehaviour.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

void ProgressBehaviour::Init() {
    _instance.Reset(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    _initialised = true;
    ProgressObserver::CreateProgressObserver();
}

void ProgressBehaviour::Start() {
    if (ProgressObserver* progress = ProgressObserver::Instance()) progress->UpdateSettings();
}

void ProgressBehaviour::OnDestroy() {
    // A duplicate that never became the holder must neither save nor release the record.
    if (_instance.Get() != this) return;
    if (_initialised) {
        ProgressObserver::Save();
        engine::Log::Info("Progress saved");
        // The run ends with its holder; a later run in this process starts from the file again.
        ProgressObserver::Release();
    }
    _instance.Reset();
}

void ProgressBehaviour::Reflect(engine::TypeBuilder<ProgressBehaviour>& t) {
    t.Field("FirstSkinIOS", &ProgressBehaviour::FirstSkinIOS)
        .Field("FirstSkinAndroid", &ProgressBehaviour::FirstSkinAndroid)
        .Field("GameSettings", &ProgressBehaviour::_gameSettings);
}

}  // namespace game
