// The GL ES 3 drawing of a frame: sorts visible meshes into an opaque pass (near to far) and a back-to-front
// transparent pass, batches neighbours that draw alike, builds camera-facing strips for lines and trails
// and sprites for particles; culled meshes keep their sort place so depth ties come out the same.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/render/DebugLines.h"
#include "engine/render/GlShader.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shaders.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldTriangleSource.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Interleaved vertex of the streamed geometry, 24 bytes: position at 0, u and v at 12, colour
// bytes at 20. Init's attribute pointers use these offsets, so both must change together.
struct ColorVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

ColorVertex MakeVertex(const Vector3& p, float u, float v, const Color& c) {
    return {p.x, p.y, p.z, u, v, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Locations in the lit program. Init fills this struct with a positional list, so the order here
// must match the order of names there; all are GLint, and the compiler would not notice a swap.
struct LitUniforms {
    GLint model, normalMatrix, viewProjection, color, emission, lightDirection, lightColor, ambientSky,
        ambientGround, rimColor, cameraPosition, cameraForward, orthographic, rim, unlit;
};

// Selects the Draw method for a transparent item and tells which type its component pointer is
// cast back to.
enum class ItemKind { Mesh, Line, Trail, Particles, Triangles };

// What the lit program was last given for one object, so that runs of like objects (a level is mostly
// boxes in a few colours) skip the repeated uploads and rebinds.
struct LitState {
    // The vertex array last bound, by any pass. Code that binds another one must record it here,
    // or DrawMesh may skip a rebind it needs.
    GLuint vao = 0;
    // False until the first mesh of a frame; it forces the uploads, as the values below mean
    // nothing yet.
    bool valid = false;
    Color color, emission;
    float rim = 0, unlit = 0;
};

// The renderer is null for a mesh that was culled but still takes part in the sort.
struct OpaqueItem {
    float depth;
    MeshRenderer* renderer;
};

// The pointer is borrowed from the scene and used only within the same Draw call.
struct TransparentItem {
    float depth;
    ItemKind kind;
    Component* component;
};

}  // namespace

// Holds the GL objects, the cached GL state and the frame's camera values. Streamed geometry
// gathers in `vertices` and `indices` until FlushStream uploads and empties them, so whatever
// fills them must first settle what is already waiting there.
struct Renderer::Impl {
    bool ready = false;
    GLuint lit = 0, color = 0, background = 0;
    LitUniforms u{};
    GLint colorViewProjection = -1, colorShape = -1, colorAdditive = -1;
    LitState litState;
    bool colorViewProjectionSet = false;  // this frame's, on the colour program
    int colorShapeSet = -1;
    float colorAdditiveSet = -1;
    GLint bgTop = -1, bgBottom = -1;
    // Indexed by PrimitiveType; a new primitive needs a larger array and a larger loop bound in
    // Init.
    std::array<GpuMesh, 5> meshes{};
    GLuint streamVao = 0, streamVbo = 0, streamIbo = 0, emptyVao = 0;
    std::vector<ColorVertex> vertices;
    std::vector<uint32_t> indices;
    Stats stats;

    // per frame
    Matrix4 viewProjection{1};
    Vector3 cameraPosition{0}, cameraForward{0, 0, 1}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
    bool orthographic = false;
    // Shared by all renderers, which is why SetCulling and Culling need no instance.
    static inline bool cullingEnabled = true;

    bool Init(std::string& error);
    void Upload(PrimitiveType type);
    bool MeshVisible(const MeshRenderer& r) const;
    /// Whether a world box grown by `margin` on every axis can reach the screen; lines, trails and
    /// particles pass the box of their points and the half width or size that their quads reach out.
    bool BoxVisible(Vector3 boundsMin, Vector3 boundsMax, float margin) const;
    bool LineVisible(const LineRenderer& l, const std::vector<Vector3>& points) const;
    bool TrailVisible(const TrailRenderer& t) const;
    bool ParticlesVisible(const ParticleSystem& p) const;
    void DrawMesh(const MeshRenderer& r);
    void FlushStream(int shape, bool additive, GLenum mode = GL_TRIANGLES);
    // Neighbours in the back-to-front order that draw alike share one upload and one draw: GL blends
    // the primitives of a draw in order, so the picture is the one separate draws would give.
    int batchShape = -1;
    bool batchAdditive = false;
    void Batch(int shape, bool additive);
    void FlushBatch();
    void BuildStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                    const std::vector<Color>& colors, bool loop);
    void DrawLine(const LineRenderer& l);
    void DrawTrail(const TrailRenderer& t);
    void DrawParticles(const ParticleSystem& p);
    void DrawTriangles(const WorldTriangleSource& source);
    void DrawDebugLines();
    std::vector<WorldTriangleVertex> triangleScratch;
    // Signed distance along the view direction, negative behind the camera. Sideways offset does
    // not count: with the camera at the origin looking along z, (3, 0, 5) has depth 5.
    float DepthOf(const Vector3& p) const { return glm::dot(p - cameraPosition, cameraForward); }
};

// Builds the three programs, uploads the primitives and sets up the streaming buffers. `ready`
// turns true only at the end, so after any failure Initialized() stays false and Draw does no more
// than clear. A GL context must be current.
bool Renderer::Impl::Init(std::string& error) {
    lit = gl::BuildProgram(shaders::kLitVertex, shaders::kLitFragment, error);
    if (!lit) return false;
    color = gl::BuildProgram(shaders::kColorVertex, shaders::kColorFragment, error);
    if (!color) return false;
    background = gl::BuildProgram(shaders::kBackgroundVertex, shaders::kBackgroundFragment, error);
    if (!background) return false;
    auto L = [&](const char* n) { return glGetUniformLocation(lit, n); };
    u = {L("uModel"),          L("uNormalMatrix"),  L("uViewProjection"), L("uColor"),         L("uEmission"),
         L("uLightDirection"), L("uLightColor"),    L("uAmbientSky"),     L("uAmbientGround"), L("uRimColor"),
         L("uCameraPosition"), L("uCameraForward"), L("uOrthographic"),   L("uRim"),           L("uUnlit")};
    colorViewProjection = glGetUniformLocation(color, "uViewProjection");
    colorShape = glGetUniformLocation(color, "uShape");
    colorAdditive = glGetUniformLocation(color, "uAdditive");
    bgTop = glGetUniformLocation(background, "uTop");
    bgBottom = glGetUniformLocation(background, "uBottom");
    for (int i = 0; i < 5; ++i)
        Upload(static_cast<PrimitiveType>(i));

    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    glGenBuffers(1, &streamIbo);
    // The vertex array records the index buffer binding and, through each attribute pointer, the
    // array buffer bound at that moment; it therefore has to be bound before the buffers and
    // pointers are set.
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    // Normalized, so the shader receives the bytes 0 to 255 as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ColorVertex), reinterpret_cast<void*>(20));
    // The background triangle reads no attributes; this array without any keeps it from depending
    // on the mesh or stream layouts.
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);
    // Reports an error left by any GL call since the flag was last read, the primitive uploads
    // included.
    ready = glGetError() == GL_NO_ERROR;
    if (!ready) error = "GL error while creating the renderer's buffers";
    return ready;
}

// Copies one primitive into static buffers as position and normal, six floats or 24 bytes per
// vertex. The mesh must have a normal for each position. Indices are 16 bit, which DrawMesh relies
// on when it passes GL_UNSIGNED_SHORT.
void Renderer::Impl::Upload(PrimitiveType type) {
    const MeshData& m = Mesh::Primitive(type);
    GpuMesh& g = meshes[static_cast<size_t>(type)];
    std::vector<float> interleaved;
    interleaved.reserve(m.positions.size() * 6);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        interleaved.insert(interleaved.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z});
        interleaved.insert(interleaved.end(), {m.normals[i].x, m.normals[i].y, m.normals[i].z});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint16_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    // Unbinding keeps later index buffer bindings from changing this mesh's vertex array.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(m.indices.size());
}

// Tests the mesh's local bounds against the combined matrix, so no world box has to be built for a
// rotated object. A model matrix that counts as degenerate is treated as not visible; with culling
// off everything passes.
bool Renderer::Impl::MeshVisible(const MeshRenderer& r) const {
    if (!cullingEnabled) return true;
    const Matrix4& model = r.transform()->LocalToWorldMatrix();
    if (culling::Degenerate(model)) return false;
    const MeshData& mesh = Mesh::Primitive(r.MeshType());
    return !culling::OutsideClipVolume(viewProjection * model, mesh.boundsMin, mesh.boundsMax);
}

bool Renderer::Impl::BoxVisible(Vector3 boundsMin, Vector3 boundsMax, float margin) const {
    if (!cullingEnabled) return true;
    // The absolute value keeps a negative margin from shrinking the box.
    const Vector3 grow(std::fabs(margin));
    return !culling::OutsideClipVolume(viewProjection, boundsMin - grow, boundsMax + grow);
}

// A strip's corners lie half a width from their point along a unit vector, so within that distance
// on every axis.
bool Renderer::Impl::LineVisible(const LineRenderer& l, const std::vector<Vector3>& points) const {
    if (!cullingEnabled) return true;
    Vector3 lo = points.front(), hi = points.front();
    for (const Vector3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return BoxVisible(lo, hi, 0.5f * std::max(std::fabs(l.StartWidth()), std::fabs(l.EndWidth())));
}

bool Renderer::Impl::TrailVisible(const TrailRenderer& t) const {
    if (!cullingEnabled) return true;
    // Starts from the object's own position because DrawTrail puts the head of the strip there,
    // ahead of the newest dropped point.
    Vector3 lo = t.transform()->Position(), hi = lo;
    for (const auto& p : t.Points()) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    return BoxVisible(lo, hi, 0.5f * std::max(std::fabs(t.StartWidth()), std::fabs(t.EndWidth())));
}

// A sprite's corners are half its size along the camera's right and up from its centre: less than its
// size on any axis.
bool Renderer::Impl::ParticlesVisible(const ParticleSystem& ps) const {
    if (!cullingEnabled) return true;
    const bool local = ps.Space() == SimulationSpace::Local;
    const Matrix4& toWorld = ps.transform()->LocalToWorldMatrix();
    const auto& particles = ps.Particles();
    Vector3 lo(0), hi(0);
    // The largest sprite sets the margin for the whole box. Sizes are not scaled by the transform,
    // in keeping with DrawParticles.
    float size = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        const auto& p = particles[i];
        const Vector3 w = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        lo = i == 0 ? w : glm::min(lo, w);
        hi = i == 0 ? w : glm::max(hi, w);
        size = std::max(size, std::fabs(ps.SizeOf(p)));
    }
    return BoxVisible(lo, hi, size);
}

// Draws one mesh with the lit program, which the caller must have made current along with the
// blend and cull state. Matrices are uploaded for every mesh; material values and the vertex array
// only when they differ from the last mesh.
void Renderer::Impl::DrawMesh(const MeshRenderer& r) {
    const Material& m = r.GetMaterial();
    const Matrix4& model = r.transform()->LocalToWorldMatrix();
    // The inverse transpose keeps normals perpendicular under uneven scale: when a box is
    // stretched along x, the normals of slanted faces must lean away from x, while the model
    // matrix would tilt them toward it.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    LitState& s = litState;
    const float unlit = m.unlit ? 1.0f : 0.0f;
    if (!s.valid || s.color != m.color) glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    if (!s.valid || s.emission != m.emission)
        glUniform3f(u.emission, m.emission.r, m.emission.g, m.emission.b);
    if (!s.valid || s.rim != m.rim) glUniform1f(u.rim, m.rim);
    if (!s.valid || s.unlit != unlit) glUniform1f(u.unlit, unlit);
    // These stay valid when another program runs in between, because uniform values belong to the
    // program; only the vertex array binding is shared.
    s.color = m.color;
    s.emission = m.emission;
    s.rim = m.rim;
    s.unlit = unlit;
    s.valid = true;
    const GpuMesh& g = meshes[static_cast<size_t>(r.MeshType())];
    if (s.vao != g.vao) glBindVertexArray(g.vao);
    s.vao = g.vao;
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats.drawCalls;
    ++stats.meshes;
}

// Announces how the next geometry draws and flushes what is waiting if that differs. Call it
// before appending: a flush empties `vertices`, which would make a base index taken earlier wrong.
// A line followed by a trail shares one draw; alpha-blended particles after them start a second.
void Renderer::Impl::Batch(int shape, bool additive) {
    if (!vertices.empty() && (shape != batchShape || additive != batchAdditive)) FlushBatch();
    batchShape = shape;
    batchAdditive = additive;
}

void Renderer::Impl::FlushBatch() {
    if (!vertices.empty()) FlushStream(batchShape, batchAdditive);
}

// Uploads the gathered vertices, draws them with the colour program and empties both lists.
// Uniforms are sent only on change, but the blend function is set each time because transparent
// meshes set their own in between. Depth and cull state are the caller's.
void Renderer::Impl::FlushStream(int shape, bool additive, GLenum mode) {
    if (vertices.empty()) return;
    glUseProgram(color);
    if (!colorViewProjectionSet) glUniformMatrix4fv(colorViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    colorViewProjectionSet = true;
    if (colorShapeSet != shape) glUniform1i(colorShape, shape);
    colorShapeSet = shape;
    const float additiveValue = additive ? 1.0f : 0.0f;
    if (colorAdditiveSet != additiveValue) glUniform1f(colorAdditive, additiveValue);
    colorAdditiveSet = additiveValue;
    // Additive sprites are summed onto the picture with no alpha factor in the blend; the others
    // use ordinary alpha blending, with a separate alpha term so that the target's alpha builds up
    // as coverage.
    if (additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(streamVao);
    // Makes the next DrawMesh bind its own vertex array again.
    litState.vao = streamVao;
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    // Respecifying the whole buffer lets the driver hand out new storage instead of waiting for an
    // earlier draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColorVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    // Lines take the vertices in pairs as they come and use no indices.
    if (mode == GL_LINES) {
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STREAM_DRAW);
        // Stream indices are 32 bit, since a batch can hold more vertices than 16 bits can number.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    }
    ++stats.drawCalls;
    vertices.clear();
    indices.clear();
}

// A flat strip facing the camera through the points, `widths` and `colors` per point.
void Renderer::Impl::BuildStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                                const std::vector<Color>& colors, bool loop) {
    const size_t n = points.size();
    if (n < 2) return;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = k % n;
        const Vector3& p = points[i];
        // Uses the neighbours on both sides, so the strip turns evenly at a corner; an open end
        // has only one. In a loop the first and the closing pair see the same neighbours and
        // coincide, which leaves no gap at the seam.
        Vector3 prev = k > 0 ? points[(k - 1) % n] : (loop ? points[n - 1] : p);
        Vector3 next = k + 1 < count ? points[(k + 1) % n] : (loop ? points[1 % n] : p);
        Vector3 tangent = math::SafeNormalize(next - prev);
        // Neighbours at the same place give no direction; any fixed axis avoids a zero tangent.
        if (tangent == Vector3(0)) tangent = cameraRight;
        // An orthographic camera views every point along one direction; a perspective one needs
        // the ray to each point for the strip to face it.
        const Vector3 view = orthographic ? cameraForward : math::SafeNormalize(p - cameraPosition);
        Vector3 side = math::SafeNormalize(glm::cross(tangent, view));
        // The cross product vanishes when the strip runs straight along the view ray, so the
        // camera's up stands in.
        if (side == Vector3(0)) side = cameraUp;
        const float half = widths[i] * 0.5f;
        // The v coordinate runs from -1 on one edge to 1 on the other, so the shader can tell how
        // far a pixel is from the centre line.
        vertices.push_back(MakeVertex(p - side * half, 0, -1, colors[i]));
        vertices.push_back(MakeVertex(p + side * half, 0, 1, colors[i]));
    }
    for (uint32_t k = 0; k + 1 < count; ++k) {
        // Offset by `base` because earlier strips of the same batch may already fill the front of
        // the vertex list.
        const uint32_t a = base + 2 * k;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
}

// Blends width and colour by distance along the line, not by point number: points at x = 0, 1 and
// 4 get t = 0, 0.25 and 1. A loop's closing segment is not part of the length, so it fades from
// the end values back to the start values.
void Renderer::Impl::DrawLine(const LineRenderer& l) {
    const std::vector<Vector3> points = l.WorldPositions();
    if (points.size() < 2) return;
    float total = 0;
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = total += glm::length(points[i] - points[i - 1]);
    std::vector<float> widths(points.size());
    std::vector<Color> colors(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // When all points coincide the length is zero, and the start values are used throughout.
        const float t = total > 0 ? along[i] / total : 0.0f;
        widths[i] = math::Lerp(l.StartWidth(), l.EndWidth(), t);
        colors[i] = math::Lerp(l.StartColor(), l.EndColor(), t);
    }
    Batch(2, false);
    BuildStrip(points, widths, colors, l.Loop());
    ++stats.lines;
}

// Rebuilds the trail from the age of each dropped point, measured in game time, so it stops fading
// while that clock stands still. The head has age 0; a point as old as the trail's time has the
// end width and colour.
void Renderer::Impl::DrawTrail(const TrailRenderer& t) {
    const double now = Time::GameTimeExact();
    std::vector<Vector3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    // Head first: the strip runs from the object back along the dropped points.
    auto add = [&](const Vector3& p, double born) {
        // With a time of zero or less every point takes the end values, and nothing is divided by
        // zero.
        const float age = t.Time() > 0 ? math::Clamp01(static_cast<float>((now - born) / t.Time())) : 1.0f;
        points.push_back(p);
        widths.push_back(math::Lerp(t.StartWidth(), t.EndWidth(), age));
        colors.push_back(math::Lerp(t.StartColor(), t.EndColor(), age));
    };
    add(t.transform()->Position(), now);
    const auto& dropped = t.Points();
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
        if (glm::dot(it->position - points.back(), it->position - points.back()) > 1e-10f)
            add(it->position, it->time);
    if (points.size() < 2) return;
    Batch(2, false);
    BuildStrip(points, widths, colors, false);
    ++stats.trails;
}

void Renderer::Impl::DrawParticles(const ParticleSystem& ps) {
    const auto& particles = ps.Particles();
    if (particles.empty()) return;
    const bool local = ps.Space() == SimulationSpace::Local;
    const Matrix4& toWorld = ps.transform()->LocalToWorldMatrix();
    struct Sprite {
        Vector3 position;
        float size;
        Color color;
        float depth;
    };
    std::vector<Sprite> sprites;
    sprites.reserve(particles.size());
    for (const auto& p : particles) {
        const Vector3 w = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        sprites.push_back({w, ps.SizeOf(p), ps.ColorOf(p), DepthOf(w)});
    }
    // Alpha blending depends on order, so sprites go far to near within their system. Adding
    // colours gives the same sum in any order, which saves the sort.
    if (!ps.Additive())
        std::sort(sprites.begin(), sprites.end(),
                  [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
    // Must precede the loop, as the base indices below count from the vertices left after a
    // possible flush.
    Batch(1, ps.Additive());
    for (const Sprite& s : sprites) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const Vector3 r = cameraRight * (s.size * 0.5f), up = cameraUp * (s.size * 0.5f);
        vertices.push_back(MakeVertex(s.position - r - up, -1, -1, s.color));
        vertices.push_back(MakeVertex(s.position + r - up, 1, -1, s.color));
        vertices.push_back(MakeVertex(s.position + r + up, 1, 1, s.color));
        vertices.push_back(MakeVertex(s.position - r + up, -1, 1, s.color));
        // Two triangles share the diagonal from the first to the third corner: 4 vertices and 6
        // indices per sprite.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    stats.particles += static_cast<int>(particles.size());
    ++stats.particleSystems;
}

// Takes a plain triangle list, three vertices per triangle, and gives each vertex its own index so
// that it can share a batch with other indexed geometry of shape 0.
void Renderer::Impl::DrawTriangles(const WorldTriangleSource& source) {
    triangleScratch.clear();
    source.AppendWorldTriangles(triangleScratch);
    if (triangleScratch.empty()) return;
    Batch(0, false);
    for (const WorldTriangleVertex& v : triangleScratch) {
        indices.push_back(static_cast<uint32_t>(vertices.size()));
        vertices.push_back(MakeVertex(v.position, 0, 0, v.color));
    }
    stats.triangles += static_cast<int>(triangleScratch.size() / 3);
}

// Uses the shared vertex list directly, so the last batch must be flushed first or its vertices
// would be drawn as lines. With the depth test off the lines show through everything in front of
// them.
void Renderer::Impl::DrawDebugLines() {
    const auto& lines = DebugLines::Collect();
    if (lines.empty()) return;
    for (const auto& l : lines) {
        vertices.push_back(MakeVertex(l.from, 0, 0, l.color));
        vertices.push_back(MakeVertex(l.to, 0, 0, l.color));
    }
    glDisable(GL_DEPTH_TEST);
    FlushStream(0, false, GL_LINES);
    glEnable(GL_DEPTH_TEST);
    DebugLines::ClearFrame();
}

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
    return _impl->Init(error);
}
bool Renderer::Initialized() const {
    return _impl->ready;
}
const Renderer::Stats& Renderer::LastStats() const {
    return _impl->stats;
}
void Renderer::SetCulling(bool enabled) {
    Impl::cullingEnabled = enabled;
}
bool Renderer::Culling() {
    return Impl::cullingEnabled;
}

// Draws the frame in a fixed order: clear, opaque meshes, gradient background, transparent items,
// debug lines. The caller must have the GL context current. Blend, cull, program and vertex array
// are reset at the end, but the viewport and the depth test stay as set.
void Renderer::Draw(const Runtime& runtime, int width, int height) {
    Impl& d = *_impl;
    d.stats = {};
    glViewport(0, 0, width, height);
    // The depth mask and the scissor test also limit glClear, so state left by other drawing would
    // otherwise leave old depth or pixels behind.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    Camera* camera = Camera::Main();
    const Color bg = camera ? camera->BackgroundColor() : Color(0.15f, 0.15f, 0.18f, 1);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera there is nothing to project with; this frame's debug lines are dropped so
    // they do not pile up until one appears.
    if (!d.ready || !camera) {
        DebugLines::ClearFrame();
        return;
    }

    d.viewProjection = camera->ViewProjectionMatrix();
    const Transform* ct = camera->transform();
    d.cameraPosition = ct->Position();
    d.cameraForward = math::SafeNormalize(ct->Rotation() * math::Forward);
    d.cameraRight = math::SafeNormalize(ct->Rotation() * math::Right);
    d.cameraUp = math::SafeNormalize(ct->Rotation() * math::Up);
    d.orthographic = camera->Orthographic();
    // GL keeps uniform values per program across frames, but other code may have drawn since: start
    // each frame with a full upload.
    d.litState = {};
    d.colorViewProjectionSet = false;
    d.colorShapeSet = -1;
    d.colorAdditiveSet = -1;

    // Sort what is visible into the opaque pass and the back-to-front transparent pass.
    // Meshes that cannot reach the screen keep their place in the sort (so the order of the drawn
    // ones, and with it every depth tie, is what it would be without the test) but are not drawn.
    std::vector<OpaqueItem> opaque;
    std::vector<TransparentItem> transparent;
    // Collects every component in one walk, and the order found decides ties in the stable sort
    // below. Each is taken by the first type that matches.
    for (Component* c : runtime.FindObjectsOfType<Component>()) {
        if (!c->Enabled()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(c)) {
            const float depth = d.DepthOf(m->transform()->Position());
            const bool visible = d.MeshVisible(*m);
            if (!visible) ++d.stats.culled;
            // A culled transparent mesh can be left out, because its list is sorted stably; the
            // opaque list uses std::sort, where a missing item could change how ties fall.
            if (m->GetMaterial().IsTransparent()) {
                if (visible) transparent.push_back({depth, ItemKind::Mesh, m});
            } else {
                opaque.push_back({depth, visible ? m : nullptr});
            }
        } else if (auto* l = dynamic_cast<LineRenderer*>(c)) {
            // Off-screen lines, trails and particle systems are left out like transparent meshes:
            // the stable sort keeps the others in the order they would have had.
            if (l->PositionCount() < 2) continue;
            const std::vector<Vector3> points = l->WorldPositions();
            if (!d.LineVisible(*l, points)) {
                ++d.stats.culledEffects;
                continue;
            }
            Vector3 centre(0);
            for (const Vector3& p : points)
                centre += p;
            // A line sorts by the average of its points, and as a whole: it cannot be partly in
            // front of and partly behind another transparent item.
            transparent.push_back(
                {d.DepthOf(centre / static_cast<float>(l->PositionCount())), ItemKind::Line, l});
        } else if (auto* t = dynamic_cast<TrailRenderer*>(c)) {
            if (t->Points().empty()) continue;
            if (!d.TrailVisible(*t)) {
                ++d.stats.culledEffects;
                continue;
            }
            transparent.push_back({d.DepthOf(t->transform()->Position()), ItemKind::Trail, t});
        } else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
            if (p->ParticleCount() == 0) continue;
            if (!d.ParticlesVisible(*p)) {
                ++d.stats.culledEffects;
                continue;
            }
            transparent.push_back({d.DepthOf(p->transform()->Position()), ItemKind::Particles, p});
        } else if (auto* w = dynamic_cast<WorldTriangleSource*>(c)) {
            // Stores `c`, not `w`: the source type is a separate base and not itself a Component
            // pointer.
            transparent.push_back({d.DepthOf(w->SortPoint()), ItemKind::Triangles, c});
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // meshes wind clockwise seen from outside in the left-handed world
    glDisable(GL_BLEND);

    glUseProgram(d.lit);
    Light* light = Light::Main();
    // Without a light the scene is lit by these built-in values, so it does not turn black.
    const Vector3 lightDir = light ? light->Direction() : math::SafeNormalize(Vector3(0.45f, -0.8f, 0.4f));
    const Color lc = light ? light->GetColor() : Color(1.0f, 0.97f, 0.92f, 1);
    const float li = light ? light->Intensity() : 1.0f;
    const Color sky = light ? light->AmbientSky() : Color(0.62f, 0.68f, 0.80f, 1);
    const Color ground = light ? light->AmbientGround() : Color(0.42f, 0.38f, 0.40f, 1);
    const Color rim = light ? light->RimColor() : Color(1, 1, 1, 1);
    // Frame-wide values are sent once. They stay with the lit program, so the transparent meshes
    // drawn after other programs need only glUseProgram.
    glUniformMatrix4fv(d.u.viewProjection, 1, GL_FALSE, &d.viewProjection[0][0]);
    glUniform3f(d.u.lightDirection, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(d.u.lightColor, lc.r * li, lc.g * li, lc.b * li);
    glUniform3f(d.u.ambientSky, sky.r, sky.g, sky.b);
    glUniform3f(d.u.ambientGround, ground.r, ground.g, ground.b);
    glUniform3f(d.u.rimColor, rim.r, rim.g, rim.b);
    glUniform3f(d.u.cameraPosition, d.cameraPosition.x, d.cameraPosition.y, d.cameraPosition.z);
    glUniform3f(d.u.cameraForward, d.cameraForward.x, d.cameraForward.y, d.cameraForward.z);
    glUniform1f(d.u.orthographic, d.orthographic ? 1.0f : 0.0f);
    // Near to far, so hidden surfaces fail the depth test before they are shaded.
    std::sort(opaque.begin(), opaque.end(),
              [](const OpaqueItem& a, const OpaqueItem& b) { return a.depth < b.depth; });
    for (const OpaqueItem& item : opaque)
        if (item.renderer) d.DrawMesh(*item.renderer);

    if (camera->GradientBackground()) {
        // Drawn after the opaque objects at the far plane, so only the uncovered pixels are shaded.
        glEnable(GL_DEPTH_TEST);
        // The depth buffer is cleared to the far value, so a background at exactly that depth
        // passes only with less-or-equal.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(d.background);
        const Color& top = camera->BackgroundColor();
        const Color& bottom = camera->BackgroundColorBottom();
        glUniform3f(d.bgTop, top.r, top.g, top.b);
        glUniform3f(d.bgBottom, bottom.r, bottom.g, bottom.b);
        glBindVertexArray(d.emptyVao);
        d.litState.vao = d.emptyVao;
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++d.stats.drawCalls;
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const TransparentItem& a, const TransparentItem& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    // Transparent items test against the opaque depth but do not write their own; otherwise a
    // nearer one could hide parts of others drawn after it.
    glDepthMask(GL_FALSE);
    for (const TransparentItem& item : transparent) {
        switch (item.kind) {
            case ItemKind::Mesh: {
                auto* m = static_cast<MeshRenderer*>(item.component);
                // Farther strips and sprites still waiting must reach the screen before this mesh.
                // The flush comes ahead of enabling culling, since camera-facing strips can wind
                // either way.
                d.FlushBatch();
                glEnable(GL_CULL_FACE);
                glUseProgram(d.lit);
                if (m->GetMaterial().additive)
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                d.DrawMesh(*m);
                break;
            }
            case ItemKind::Line:
                glDisable(GL_CULL_FACE);
                d.DrawLine(*static_cast<LineRenderer*>(item.component));
                break;
            case ItemKind::Trail:
                glDisable(GL_CULL_FACE);
                d.DrawTrail(*static_cast<TrailRenderer*>(item.component));
                break;
            case ItemKind::Particles:
                glDisable(GL_CULL_FACE);
                d.DrawParticles(*static_cast<ParticleSystem*>(item.component));
                break;
            case ItemKind::Triangles:
                glDisable(GL_CULL_FACE);
                // Needs dynamic_cast because this goes sideways from Component to another base of
                // the same object.
                d.DrawTriangles(*dynamic_cast<WorldTriangleSource*>(item.component));
                break;
        }
    }
    // Draws the batch that no later item flushed, while the depth mask is still off and before the
    // debug lines reuse the vertex list.
    d.FlushBatch();
    glDepthMask(GL_TRUE);
    d.DrawDebugLines();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
