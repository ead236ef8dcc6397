#pragma once
// Adds the animation, tween and interface subsystems to a runtime, in frame order, where missing.
// The application installs them explicitly; this is the fallback for tests and tools that build a
// runtime by hand and use an animator, a tween or a canvas straight away. Each module registers how
// it is added, so the interface layer knows nothing of animation or tweens (they know of it).
namespace engine {

class Runtime;

/// The modules in frame order: animators, then tweens, then the interface.
enum class InterfaceModule { Animation, Tween, Interface };

/// Registers how one module adds its subsystem to a runtime that lacks it (at static initialisation,
/// from the module's own file). Returns true, so the registration can initialise a constant.
bool RegisterInterfaceModule(InterfaceModule module, void (*install)(Runtime& runtime));

/// Adds every registered module's subsystem that `runtime` lacks, in frame order.
void InstallInterfaceModules(Runtime& runtime);

}  // namespace engine
