/*
 * Registers the sound cue structs, the switch component and its kind enum with the type registry,
 * then registers the component's Toggle method under the name "Toggle" so that action lists can
 * refer to it.
 */
#include "game/Audio/AudioTypes.h"

#include "engine/content/Reflection.h"
#include "game/Audio/SoundCueTable.h"
#include "game/Audio/SoundToggleButton.h"
#include "game/Interface/ActionList.h"

namespace game {

void RegisterAudioTypes(engine::TypeRegistry& r) {
    r.AddStruct<SoundCueLevel>("SoundCueLevel");
    r.AddStruct<SoundCue>("SoundCue");
    r.AddStruct<LevelEventSound>("LevelEventSound");
    r.AddStruct<SoundCueTable>("SoundCueTable");
    r.AddEnum<SoundToggleKind>("SoundToggleKind", {{"Sound", 0}, {"Music", 1}});
    r.AddComponent<SoundToggleButton>("SoundToggleButton");
    ActionMethods::Register<SoundToggleButton>("Toggle", &SoundToggleButton::Toggle);
}

}  // namespace game
