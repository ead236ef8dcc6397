// The enemy and boss templates against the humanoid controllers they play: the animator the nodes
// drive must be the one on the enemy, and each attack must deal its blow when its clip does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// When each loadout's attack deals the blow or lets the shot go, from the trigger (docs/CONTENT.md).
const std::map<std::string, float> kBlowAt = {
    {"animation/humanoid/HumanoidMelee.json", 0.30f},  {"animation/humanoid/HumanoidMeleeWeapon.json", 0.32f},
    {"animation/humanoid/HumanoidRanged.json", 0.35f}, {"animation/humanoid/HumanoidPlasma.json", 0.50f},
    {"animation/humanoid/HumanoidSniper.json", 0.60f}, {"animation/humanoid/HumanoidThrower.json", 0.42f},
};

/// Every component of an object tree, nested templates not followed.
void Components(const json& object, std::vector<const json*>& out) {
    if (auto c = object.find("components"); c != object.end())
        for (const json& comp : *c)
            out.push_back(&comp);
    if (auto c = object.find("children"); c != object.end())
        for (const json& child : *c)
            Components(child, out);
}

std::string AssetPath(const json& v) {
    return v.is_object() && v.contains("asset") ? v["asset"].get<std::string>() : "";
}

std::vector<fs::path> UnitTemplates() {
    std::vector<fs::path> out;
    const fs::path content = fs::path(RAGLINE_SOURCE_DIR) / "content" / "templates";
    for (const char* folder : {"enemies", "bosses"}) {
        if (!fs::exists(content / folder)) continue;
        for (const auto& e : fs::directory_iterator(content / folder))
            if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    }
    return out;
}

TEST(EnemyTiming, HumanoidEnemiesDriveTheirOwnAnimatorAndStrikeWhenTheirClipsDo) {
    int animated = 0;
    for (const fs::path& file : UnitTemplates()) {
        SCOPED_TRACE(file.filename().string());
        json doc;
        std::ifstream(file) >> doc;
        std::vector<const json*> comps;
        Components(doc["root"], comps);
        // The humanoid controllers this unit may play: its animator's and its weapon switcher's.
        std::set<std::string> controllers;
        json animatorId;
        for (const json* c : comps) {
            const std::string type = (*c)["type"];
            if (type == "Animator" && kBlowAt.count(AssetPath(c->value("controller", json())))) {
                controllers.insert(AssetPath((*c)["controller"]));
                animatorId = (*c)["id"];
            }
            if (type == "WeaponSwitcher")
                for (const char* list : {"_meleeAnimators", "_rangeAnimators"})
                    for (const json& a : c->value(list, json::array()))
                        if (kBlowAt.count(AssetPath(a))) controllers.insert(AssetPath(a));
        }
        if (controllers.empty()) continue;
        ++animated;
        ASSERT_FALSE(animatorId.is_null())
            << "a weapon switcher hands out a humanoid set but there is no animator";
        for (const json* c : comps) {
            const std::string type = (*c)["type"];
            if (type == "StrongEnemy") {
                EXPECT_EQ(c->value("_animator", json()), json({{"ref", animatorId}}))
                    << "the nodes drive StrongEnemy's animator: it must be the one playing the clips";
            }
            // The club attack deals its blow through the club's own swing, not this delay.
            if (!c->contains("_animationDelay") || type == "MeleeModifiedAttack") continue;
            const float delay = (*c)["_animationDelay"];
            for (const std::string& controller : controllers)
                EXPECT_NEAR(delay, kBlowAt.at(controller), 0.005f)
                    << type << " " << c->value("BehaviorName", "") << " deals its blow at " << delay
                    << " s but " << controller << " lands it at " << kBlowAt.at(controller) << " s";
        }
    }
    EXPECT_GT(animated, 0) << "no enemy plays the humanoid clips";
}

}  // namespace
