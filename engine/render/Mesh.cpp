// Builds the primitive meshes (unit box, sphere of diameter 1, capsule and cylinder of height 2 along y,
// quad facing -z) once each, then turns every triangle to the same outward winding for back-face culling.
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

// Generates vertices, normals and index triples in code: each builder appends to a MeshData, and
// Build picks the builder by type. The builders need not agree on triangle order, because Build
// runs FixWinding afterwards, which relies on the outward normals they wrote. Bounds are measured
// last, from the finished positions. Primitive keeps one shared copy of each result, while Build
// returns a fresh one.
constexpr float kPi = 3.14159265358979f;

void AddVertex(MeshData& m, const Vector3& p, const Vector3& n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
}

// Lat-long rings around y. `halfGap` pushes the upper hemisphere up and the lower one down (a capsule).
void AddRoundBody(MeshData& m, float radius, float halfGap, int segments, int rings) {
    // Indices are 16-bit, so the vertex count must stay within 65536; the sphere has 21 rings of
    // 33 vertices, or 693.
    const uint16_t base = static_cast<uint16_t>(m.positions.size());
    // A capsule repeats the equator ring so the straight part between the hemispheres gets its own band.
    const bool capsule = halfGap > 0;
    std::vector<float> ringPhi;
    for (int r = 0; r <= rings; ++r) {
        ringPhi.push_back(kPi * static_cast<float>(r) / static_cast<float>(rings));
        // The ring count must be even for this copy to lie on the equator: with 20 rings, r = 10
        // gives phi = pi/2, stored at indices 10 and 11.
        if (capsule && r == rings / 2) ringPhi.push_back(ringPhi.back());
    }
    for (size_t r = 0; r < ringPhi.size(); ++r) {
        const float phi = ringPhi[r];
        // Index 10, the first equator copy, still moves up and index 11 moves down. With radius
        // and halfGap both 0.5 the poles land at y = 1 and y = -1.
        const bool upper = capsule ? r <= static_cast<size_t>(rings / 2) : true;
        const float offset = capsule ? (upper ? halfGap : -halfGap) : 0.0f;
        // Runs up to and including s == segments, so the seam is stored twice and a ring holds
        // segments + 1 vertices, the stride used below.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            AddVertex(m, n * radius + Vector3(0, offset, 0), n);
        }
    }
    const int stride = segments + 1;
    for (size_t r = 0; r + 1 < ringPhi.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const uint16_t a = static_cast<uint16_t>(base + r * stride + s), b = static_cast<uint16_t>(a + 1);
            const uint16_t c = static_cast<uint16_t>(a + stride), d = static_cast<uint16_t>(c + 1);
            // Splits the cell between two neighbouring rings into two triangles. Next to a pole
            // one of them has practically no area, since that ring shrinks to a point.
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
}

void AddCylinder(MeshData& m, float radius, float halfHeight, int segments) {
    uint16_t base = static_cast<uint16_t>(m.positions.size());
    // Top and bottom vertices alternate, so step s owns base + 2s (top) and base + 2s + 1
    // (bottom).
    for (int s = 0; s <= segments; ++s) {
        const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 n(std::cos(theta), 0, std::sin(theta));
        AddVertex(m, n * radius + Vector3(0, halfHeight, 0), n);
        AddVertex(m, n * radius - Vector3(0, halfHeight, 0), n);
    }
    for (int s = 0; s < segments; ++s) {
        const uint16_t a = static_cast<uint16_t>(base + 2 * s);
        m.indices.insert(m.indices.end(), {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2),
                                           static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 1),
                                           static_cast<uint16_t>(a + 3)});
    }
    // The caps need rim vertices of their own: their normals point along y, and sharing the side's
    // radial normals would shade the sharp edge as if it were round.
    for (float side : {1.0f, -1.0f}) {
        base = static_cast<uint16_t>(m.positions.size());
        const Vector3 n(0, side, 0);
        AddVertex(m, n * halfHeight, n);
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            AddVertex(m, Vector3(std::cos(theta) * radius, side * halfHeight, std::sin(theta) * radius), n);
        }
        // A fan around the centre vertex at base. The rim starts at base + 1, so with 32 segments
        // the last triangle ends at base + 33, the repeated first rim point.
        for (int s = 0; s < segments; ++s)
            m.indices.insert(m.indices.end(), {base, static_cast<uint16_t>(base + 1 + s),
                                               static_cast<uint16_t>(base + 2 + s)});
    }
}

void AddBox(MeshData& m) {
    const std::array<Vector3, 6> normals{Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                         Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        const uint16_t base = static_cast<uint16_t>(m.positions.size());
        // u must not be parallel to n, or the cross product is zero and the face collapses. For n
        // = (0, 1, 0), u is +x and v is -z, so a = b = -1 gives the corner (-0.5, 0.5, 0.5).
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        for (const auto& [a, b] :
             std::array<std::pair<float, float>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}})
            AddVertex(m, (n + u * a + v * b) * 0.5f, n);
        m.indices.insert(m.indices.end(),
                         {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                          static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
    }
}

void AddQuad(MeshData& m) {
    const Vector3 n(0, 0, -1);
    AddVertex(m, Vector3(-0.5f, -0.5f, 0), n);
    AddVertex(m, Vector3(0.5f, -0.5f, 0), n);
    AddVertex(m, Vector3(0.5f, 0.5f, 0), n);
    AddVertex(m, Vector3(-0.5f, 0.5f, 0), n);
    // These indices are not offset by a base, so the mesh must be empty on entry, as it is in
    // Build.
    m.indices.insert(m.indices.end(), {0, 1, 2, 0, 2, 3});
}

// Every triangle gets the same winding relative to its outward normal, whatever order the builders
// above produced, so back-face culling can rely on it.
void FixWinding(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3& a = m.positions[m.indices[i]];
        const Vector3& b = m.positions[m.indices[i + 1]];
        const Vector3& c = m.positions[m.indices[i + 2]];
        const Vector3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        // For the quad's first triangle the cross product is (0, 0, 1) and the summed normal (0,
        // 0, -3), so the dot is -3 and 0, 1, 2 becomes 0, 2, 1. A zero dot leaves the order alone.
        if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

}  // namespace

MeshData Mesh::Build(PrimitiveType type) {
    MeshData m;
    switch (type) {
        case PrimitiveType::Box:
            AddBox(m);
            break;
        case PrimitiveType::Sphere:
            AddRoundBody(m, 0.5f, 0.0f, 32, 20);
            break;
        case PrimitiveType::Capsule:
            AddRoundBody(m, 0.5f, 0.5f, 32, 20);
            break;
        case PrimitiveType::Cylinder:
            AddCylinder(m, 0.5f, 1.0f, 32);
            break;
        case PrimitiveType::Quad:
            AddQuad(m);
            break;
    }
    FixWinding(m);
    if (!m.positions.empty()) {
        // Seeded from a real vertex so the box fits the points tightly; a mesh without vertices
        // keeps its zero bounds.
        m.boundsMin = m.boundsMax = m.positions[0];
        for (const Vector3& p : m.positions) {
            m.boundsMin = glm::min(m.boundsMin, p);
            m.boundsMax = glm::max(m.boundsMax, p);
        }
    }
    return m;
}

const MeshData& Mesh::Primitive(PrimitiveType type) {
    // The first call builds all five. Their order must match the enum's values, because the type
    // is used directly as the index.
    static const std::array<MeshData, 5> meshes{Build(PrimitiveType::Box), Build(PrimitiveType::Sphere),
                                                Build(PrimitiveType::Capsule), Build(PrimitiveType::Cylinder),
                                                Build(PrimitiveType::Quad)};
    return meshes[static_cast<size_t>(type)];
}

}  // namespace engine
