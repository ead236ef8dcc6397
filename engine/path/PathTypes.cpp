/*
 * Adds the curve component to the type registry under the name CurvePath.
 */
#include "engine/path/PathTypes.h"

#include "engine/content/Reflection.h"
#include "engine/path/CurvePath.h"

namespace engine {

void RegisterPathTypes(TypeRegistry& registry) {
    registry.AddComponent<CurvePath>("CurvePath");
}

}  // namespace engine
