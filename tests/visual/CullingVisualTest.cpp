// Skipping meshes that cannot reach the screen must not change a pixel: the showcase, with meshes
// added behind the camera, far to one side, scaled to nothing and half over the left edge, is drawn
// with the test off and on, and the two captures must match exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Picture.h"
#include "VirtualDisplay.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSubsystem.h"

using namespace engine;

namespace {

struct Capture {
    visualtest::Picture picture;
    int culled = -1;
    int meshes = -1;
};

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

    Capture Draw(bool culling, bool extras, const std::string& file) {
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
        if (extras) {
            const Transform* t = camera->transform();
            const Vector3 eye = t->Position();
            const Vector3 forward = t->Rotation() * math::Forward, right = t->Rotation() * math::Right;
            AddMesh("Behind", PrimitiveType::Sphere, eye - forward * 4.0f, Vector3(2));
            AddMesh("FarSide", PrimitiveType::Capsule, eye + forward * 10.0f + right * 200.0f, Vector3(1));
            AddMesh("Flattened", PrimitiveType::Box, eye + forward * 6.0f, Vector3(0, 0, 3));
            // Centred on the left edge of the screen: half of it shows.
            const Ray edge = camera->ScreenPointToRay(Vector2(0, RenderContext::ScreenHeight() * 0.5f));
            AddMesh("OnTheEdge", PrimitiveType::Box, edge.GetPoint(7.0f), Vector3(1.5f));
        }
        if (RunWindowLoop(runtime, options) != 0) return c;
        auto* render = runtime.GetSubsystem<RenderSubsystem>();
        if (!render) return c;
        c.culled = render->GetRenderer().LastStats().culled;
        c.meshes = render->GetRenderer().LastStats().meshes;
        c.picture.Load(options.screenshotPath);
        return c;
    }

    VirtualDisplay display;
    ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    int showcase = -1;
    std::filesystem::path out;
};

}  // namespace

TEST_F(CullingVisualTest, SkippedMeshesLeaveEveryPixelAsItWas) {
    const Capture all = Draw(false, true, "all.png");
    const Capture culled = Draw(true, true, "culled.png");
    const Capture plain = Draw(true, false, "plain.png");
    ASSERT_EQ(all.picture.w, 540);
    ASSERT_EQ(culled.picture.w, 540);
    ASSERT_EQ(plain.picture.w, 540);

    EXPECT_EQ(all.culled, 0) << "with the test off every mesh is drawn";
    // Behind the camera, far to the side and flattened are skipped; the one on the edge is drawn.
    EXPECT_EQ(culled.culled - plain.culled, 3);
    EXPECT_EQ(all.meshes - culled.meshes, culled.culled);

    ASSERT_EQ(all.picture.rgba.size(), culled.picture.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < all.picture.rgba.size(); ++i)
        if (all.picture.rgba[i] != culled.picture.rgba[i]) ++differing;
    EXPECT_EQ(differing, 0u) << "bytes of the capture changed by skipping meshes";
    // The mesh on the edge really shows: the captures with and without the added meshes differ.
    EXPECT_NE(plain.picture.rgba, culled.picture.rgba);
}
