// The table of installers the animation, tween and interface modules fill from their static initialisers
// (constant-initialised so it is ready for them), run in frame order when a hand-built runtime needs them.
#include "engine/ui/InterfaceModules.h"

namespace engine {

namespace {

constexpr int kModules = 3;

// Constant-initialised, so registrations from other files' static initialisers find it ready.
void (*g_installers[kModules])(Runtime&) = {};

}  // namespace

bool RegisterInterfaceModule(InterfaceModule module, void (*install)(Runtime& runtime)) {
    g_installers[static_cast<int>(module)] = install;
    return true;
}

void InstallInterfaceModules(Runtime& runtime) {
    for (auto* install : g_installers)
        if (install) install(runtime);
}

}  // namespace engine
