// The decorations placed in the playable scenes: they stand on a piece of ground, behind the play plane
// as the camera sees it, away from the cage, and carry nothing a web or a body could meet.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(RAGLINE_SOURCE_DIR) / "content";

json Read(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

bool IsDecor(const json& o) {
    return o.value("template", "").rfind("templates/decor/", 0) == 0;
}

/// Scenes a player plays (levels and boss arenas), by file, from the build.
std::vector<std::string> PlayableScenes() {
    std::vector<std::string> out;
    const json build = Read(kContent / "build.json");
    for (const std::string rel : build["scenes"]) {
        const std::string kind = Read(kContent / rel).value("kind", "");
        if (kind == "regular" || kind == "boss") out.push_back(rel);
    }
    return out;
}

/// Every component type in an object tree.
void CollectTypes(const json& o, std::vector<std::string>& out) {
    for (const json& c : o.value("components", json::array()))
        out.push_back(c.value("type", ""));
    for (const json& child : o.value("children", json::array()))
        CollectTypes(child, out);
}

TEST(DecorPlacement, EveryPlayableSceneHasDecorationsStandingBehindThePlayPlaneOnGround) {
    const std::vector<std::string> scenes = PlayableScenes();
    ASSERT_GE(scenes.size(), 8u);
    for (const std::string& rel : scenes) {
        SCOPED_TRACE(rel);
        const json scene = Read(kContent / rel);
        float cameraZ = 0;
        for (const json& o : scene["objects"])
            if (o.value("template", "") == "templates/level/CameraRig.json") cameraZ = o["position"][2];
        ASSERT_NE(cameraZ, 0.0f) << "no camera rig off the play plane";

        // Ground pieces are unit blocks scaled by the scene.
        struct Block {
            float x, y, z, w, h, d;
        };
        std::vector<Block> ground;
        std::vector<float> cages;
        for (const json& o : scene["objects"]) {
            const std::string t = o.value("template", "");
            if (t == "templates/level/Prison.json") cages.push_back(o["position"][0]);
            if (t.rfind("templates/level/", 0) != 0 || t == "templates/level/KillVolume.json" ||
                !o.contains("scale") || !o["scale"].is_array())
                continue;
            const json& p = o["position"];
            const json& s = o["scale"];
            ground.push_back({p[0], p[1], p[2], s[0], s[1], s[2]});
        }

        int decorations = 0;
        for (const json& o : scene["objects"]) {
            if (!IsDecor(o)) continue;
            ++decorations;
            const float x = o["position"][0], y = o["position"][1], z = o["position"][2];
            const std::string what = o.value("name", "") + " at " + o["position"].dump();
            // In front of the play plane a figure would be drawn over the hero and the enemies.
            EXPECT_LT(z * cameraZ, 0.0f) << what << " is not behind the play plane";
            bool standing = false;
            for (const Block& b : ground)
                standing |= std::abs(y - (b.y + b.h / 2)) < 0.1f && std::abs(x - b.x) <= b.w / 2 &&
                            std::abs(z - b.z) < b.d / 2;
            EXPECT_TRUE(standing) << what << " stands on no piece's top";
            // The cage's pedestal is 5 wide; a figure by it would crowd the goal.
            for (float cage : cages)
                EXPECT_GT(std::abs(x - cage), 3.5f) << what << " stands by the cage";
        }
        EXPECT_GE(decorations, 3);
    }
}

TEST(DecorPlacement, DecorationTemplatesHaveNothingToCollideWith) {
    // A collider would catch webs and bodies; a figure is only something to look at.
    int templates = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "templates/decor")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++templates;
        std::vector<std::string> types;
        CollectTypes(Read(entry.path())["root"], types);
        EXPECT_FALSE(types.empty());
        for (const std::string& t : types) {
            EXPECT_EQ(t.find("Collider"), std::string::npos) << t;
            EXPECT_NE(t, "Rigidbody");
        }
    }
    EXPECT_GE(templates, 3);
}

}  // namespace
