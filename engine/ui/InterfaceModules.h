#pragma once
// Adds the animation, tween and interface subsystems to a runtime, in frame order, where missing.
// The application installs them explicitly; this is the fallback for tests and tools that build a
// runtime by hand and use an animator, a tween or a canvas straight away.
namespace engine {
class Runtime;
void InstallInterfaceModules(Runtime& runtime);
}  // namespace engine
