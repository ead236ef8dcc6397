#pragma once
// Triangle meshes on the CPU side, and the built-in primitives. Sizes follow the usual engine
// primitives, which authored scales assume: a unit box, a sphere of diameter 1, a capsule and a
// cylinder of height 2 and diameter 1 along y, a unit quad facing -z (toward the default camera).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Quad = 4 };

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint16_t> indices;  // triangles, clockwise seen from outside (left-handed world)
    Vector3 boundsMin{0}, boundsMax{0};
};

class Mesh {
public:
    /// The shared mesh of a primitive (built once).
    static const MeshData& Primitive(PrimitiveType type);
    /// Builds a primitive's mesh.
    static MeshData Build(PrimitiveType type);
};

}  // namespace engine
