#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// The level screen, its panels, buttons and motions, and the guidance: components and the actions
/// content may bind to buttons and panels.
void RegisterInterfaceTypes(engine::TypeRegistry& r);

}  // namespace game
