// Skipping what cannot reach the screen must not change a pixel: the showcase, with meshes added
// behind the camera, far to one side, scaled to nothing and half over the left edge (and likewise
// lines, trails and particles, the ones on the edge reaching in only by their width or size), is
// drawn with the test off and on, and the two captures must match exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Picture.h"
#include "VirtualDisplay.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSubsystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

struct Capture {
    visualtest::Picture picture;
    int culled = -1;
    int meshes = -1;
    int culledEffects = -1;
    int lines = -1, trails = -1, particles = -1;
};

enum class Extras { None, Meshes, Effects };

// Moves its object a fixed step every frame, so a trail drops points.
class Mover : public Component {
public:
    Vector3 step{0};

protected:
    void Update() override { transform()->SetPosition(transform()->Position() + step); }
};

// A vertical line at `centre`: its strip reaches `width / 2` to either side.
void AddLine(const char* name, const Vector3& centre, const Vector3& up, float width) {
    auto* l = GameObject::Create(name)->AddComponent<LineRenderer>();
    l->SetUseWorldSpace(true);
    l->SetPositions({centre - up * 1.5f, centre + up * 1.5f});
    l->SetWidth(width, width);
    l->SetColors(Color(0.1f, 0.9f, 0.3f, 1), Color(0.1f, 0.9f, 0.3f, 1));
}

// Still sprites of `size` at `centre`, living through the capture.
void AddParticles(const char* name, const Vector3& centre, float size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(centre);
    auto* p = go->AddComponent<ParticleSystem>();
    p->SetSpace(SimulationSpace::World);
    p->SetShape(ParticleShape::Point, 0);
    p->SetSpeed(0, 0);
    p->SetLifetime(100, 100);
    p->SetSize(size, size);
    p->SetSizeOverLifetime(1, 1);
    p->SetGravityModifier(0);
    p->SetColors(Color(0.2f, 0.4f, 1, 1), Color(0.2f, 0.4f, 1, 1));
    p->SetRateOverTime(0);
    p->Stop(false, true);  // it woke playing; only the three below live
    p->Emit(3);
}

// A trail drawn upward from `start` as its object climbs.
void AddTrail(const char* name, const Vector3& start, const Vector3& up, float width) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(start);
    auto* t = go->AddComponent<TrailRenderer>();
    t->SetTime(100);
    t->SetWidth(width, width);
    t->SetMinVertexDistance(0.05f);
    t->SetColors(Color(1, 0.8f, 0.1f, 1), Color(1, 0.8f, 0.1f, 1));
    go->AddComponent<Mover>()->step = up * 0.1f;
}

void AddMesh(const char* name, PrimitiveType type, const Vector3& position, const Vector3& scale) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMeshType(type);
    r->SetColor(Color(0.9f, 0.2f, 0.6f, 1));
}

class CullingVisualTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.Installed()) GTEST_SKIP() << "Xvfb is not installed: the visual tests need it to draw";
        ASSERT_TRUE(display.Running()) << "Xvfb did not start";
        RegisterEngineTypes(TypeRegistry::Instance());
        ASSERT_TRUE(library.LoadBuild());
        ContentLibrary::SetCurrent(&library);
        showcase = library.FindScene("showcase");
        ASSERT_GE(showcase, 0);
        out = std::filesystem::temp_directory_path() / ("ragline_culling_" + std::to_string(::getpid()));
        std::filesystem::create_directories(out);
    }
    void TearDown() override {
        Renderer::SetCulling(true);
        ContentLibrary::SetCurrent(nullptr);
        RenderContext::SetScreenSize(540, 960);
        std::error_code ec;
        std::filesystem::remove_all(out, ec);
    }

    Capture Draw(bool culling, Extras extras, const std::string& file) {
        Capture c;
        Renderer::SetCulling(culling);
        Runtime runtime;
        runtime.SetSceneLoader(library.Loader());
        RunOptions options;
        options.screenshotPath = (out / file).string();
        options.screenshotFrame = 20;
        InstallSubsystems(runtime, options);
        if (!runtime.LoadSceneNow(showcase)) return c;
        Camera* camera = Camera::Main();
        if (!camera) return c;
        const Transform* t = camera->transform();
        const Vector3 eye = t->Position();
        const Vector3 forward = t->Rotation() * math::Forward, right = t->Rotation() * math::Right;
        const Vector3 up = t->Rotation() * math::Up;
        // A point 7 units out on the left edge of the screen, halfway up.
        const Vector3 edge =
            camera->ScreenPointToRay(Vector2(0, RenderContext::ScreenHeight() * 0.5f)).GetPoint(7.0f);
        if (extras == Extras::Meshes) {
            AddMesh("Behind", PrimitiveType::Sphere, eye - forward * 4.0f, Vector3(2));
            AddMesh("FarSide", PrimitiveType::Capsule, eye + forward * 10.0f + right * 200.0f, Vector3(1));
            AddMesh("Flattened", PrimitiveType::Box, eye + forward * 6.0f, Vector3(0, 0, 3));
            // Centred on the left edge of the screen: half of it shows.
            AddMesh("OnTheEdge", PrimitiveType::Box, edge, Vector3(1.5f));
        } else if (extras == Extras::Effects) {
            AddLine("LineBehind", eye - forward * 4.0f, up, 1);
            AddLine("LineFarSide", eye + forward * 10.0f + right * 200.0f, up, 1);
            // Its points are a quarter of its width off the screen; its strip reaches back in.
            AddLine("LineOnTheEdge", edge - right * 0.5f, up, 2);
            AddParticles("ParticlesFarSide", eye + forward * 10.0f - right * 200.0f, 1);
            AddParticles("ParticlesOnTheEdge", edge - right * 0.4f, 2);
            AddTrail("TrailFarSide", eye + forward * 10.0f + right * 200.0f, up, 1);
            AddTrail("TrailOnTheEdge", edge - right * 0.25f - up, up, 1.5f);
        }
        if (RunWindowLoop(runtime, options) != 0) return c;
        auto* render = runtime.GetSubsystem<RenderSubsystem>();
        if (!render) return c;
        c.culled = render->GetRenderer().LastStats().culled;
        c.meshes = render->GetRenderer().LastStats().meshes;
        c.culledEffects = render->GetRenderer().LastStats().culledEffects;
        c.lines = render->GetRenderer().LastStats().lines;
        c.trails = render->GetRenderer().LastStats().trails;
        c.particles = render->GetRenderer().LastStats().particles;
        c.picture.Load(options.screenshotPath);
        return c;
    }

    VirtualDisplay display;
    ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    int showcase = -1;
    std::filesystem::path out;
};

size_t DifferingBytes(const Capture& a, const Capture& b) {
    size_t differing = 0;
    for (size_t i = 0; i < a.picture.rgba.size() && i < b.picture.rgba.size(); ++i)
        if (a.picture.rgba[i] != b.picture.rgba[i]) ++differing;
    return differing;
}

}  // namespace

TEST_F(CullingVisualTest, SkippedMeshesLeaveEveryPixelAsItWas) {
    const Capture all = Draw(false, Extras::Meshes, "all.png");
    const Capture culled = Draw(true, Extras::Meshes, "culled.png");
    const Capture plain = Draw(true, Extras::None, "plain.png");
    ASSERT_EQ(all.picture.w, 540);
    ASSERT_EQ(culled.picture.w, 540);
    ASSERT_EQ(plain.picture.w, 540);

    EXPECT_EQ(all.culled, 0) << "with the test off every mesh is drawn";
    // Behind the camera, far to the side and flattened are skipped; the one on the edge is drawn.
    EXPECT_EQ(culled.culled - plain.culled, 3);
    EXPECT_EQ(all.meshes - culled.meshes, culled.culled);

    ASSERT_EQ(all.picture.rgba.size(), culled.picture.rgba.size());
    EXPECT_EQ(DifferingBytes(all, culled), 0u) << "bytes of the capture changed by skipping meshes";
    // The mesh on the edge really shows: the captures with and without the added meshes differ.
    EXPECT_NE(plain.picture.rgba, culled.picture.rgba);
}

TEST_F(CullingVisualTest, SkippedLinesTrailsAndParticlesLeaveEveryPixelAsItWas) {
    const Capture all = Draw(false, Extras::Effects, "all.png");
    const Capture culled = Draw(true, Extras::Effects, "culled.png");
    const Capture plain = Draw(true, Extras::None, "plain.png");
    ASSERT_EQ(all.picture.w, 540);
    ASSERT_EQ(culled.picture.w, 540);
    ASSERT_EQ(plain.picture.w, 540);

    EXPECT_EQ(all.culledEffects, 0) << "with the test off everything is drawn";
    // The line behind the camera and the three far to the side are skipped; the three on the edge
    // are drawn, though their points lie off the screen.
    EXPECT_EQ(culled.culledEffects - plain.culledEffects, 4);
    EXPECT_EQ(culled.lines - plain.lines, 1);
    EXPECT_EQ(culled.trails - plain.trails, 1);
    EXPECT_EQ(culled.particles - plain.particles, 3) << "the edge system's three sprites";
    EXPECT_EQ(all.particles - culled.particles, 3) << "the far system's three sprites";

    ASSERT_EQ(all.picture.rgba.size(), culled.picture.rgba.size());
    EXPECT_EQ(DifferingBytes(all, culled), 0u)
        << "bytes of the capture changed by skipping lines, trails or particles";
    EXPECT_NE(plain.picture.rgba, culled.picture.rgba);
}
