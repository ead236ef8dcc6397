// Calls each engine module's registration (physics, render, interface, tweens, animation, skeletal
// figures, paths, audio) once, so the game and the tools see every engine type before loading content.
#include "engine/content/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Reflection.h"
#include "engine/path/PathTypes.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderTypes.h"
#include "engine/skeletal/SkeletalTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

// Each engine module registers its own types; one line per module below.

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    (void)registry;
    // physics:
    RegisterPhysicsTypes(registry);
    // render:
    RegisterRenderTypes(registry);
    // input:
    // ui:
    RegisterUiTypes(registry);
    // tween:
    RegisterTweenTypes(registry);
    // animation:
    RegisterAnimationTypes(registry);
    // skeletal figures:
    RegisterSkeletalTypes(registry);
    // storage:
    // path:
    RegisterPathTypes(registry);
    // audio:
    RegisterAudioTypes(registry);
}

}  // namespace engine
