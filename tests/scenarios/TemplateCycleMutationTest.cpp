// Every template-valued field of the game's own templates, pointed back at its own file (and, for a
// field naming another template, that template made to hold the first): the checker reports the
// cycle, and a copy of the broken template made in a running scene is built once, never again and
// again, with an error line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "game/GameTypes.h"
#include "game/Inputs/GameplayLinks.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// A template-valued field: the file holding it, where in the file, and the template it names.
struct TemplateField {
    std::string file;
    Json::json_pointer at;  // the {"template": ...} value
    std::string names;
};

/// Template values inside components (fields, lists of them, fields of structs), not instances.
void FindFields(const Json& j, const Json::json_pointer& at, bool inComponent, const std::string& file,
                std::vector<TemplateField>& out) {
    if (j.is_object()) {
        if (inComponent && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
            out.push_back({file, at, j["template"].get<std::string>()});
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it)
            FindFields(it.value(), at / it.key(), inComponent || it.key() == "components", file, out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            FindFields(j[i], at / i, inComponent, file, out);
    }
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class TemplateCycles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
        if (!registry.Find("StrongEnemy")) {
            engine::RegisterEngineTypes(registry);
            game::RegisterGameTypes(registry);
        }
        _dir = fs::temp_directory_path() / ("ragline_cycles_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::copy(fs::path(RAGLINE_SOURCE_DIR) / "content", _dir, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(_dir / "templates")) {
            if (entry.path().extension() != ".json") continue;
            const std::string rel = fs::relative(entry.path(), _dir).generic_string();
            FindFields(Json::parse(Read(entry.path())), Json::json_pointer(), false, rel, _fields);
        }
    }
    void TearDown() override {
        engine::ContentLibrary::SetCurrent(nullptr);
        game::GameplayLinks::Reset();
        fs::remove_all(_dir);
    }

    /// Runs `check` with `file` edited by `edit`, then puts the file back.
    void WithEdit(const std::string& file, const std::function<void(Json&)>& edit,
                  const std::function<void()>& check) {
        const std::string original = Read(_dir / file);
        Json j = Json::parse(original);
        edit(j);
        std::ofstream(_dir / file) << j.dump(1);
        check();
        std::ofstream(_dir / file) << original;
    }

    /// The checker's lines that report a cycle.
    std::vector<std::string> Cycles() {
        std::vector<std::string> lines;
        for (const auto& f : engine::ContentLibrary(_dir).CheckAll()) {
            const std::string line = f.ToString();
            if (line.find("template cycle") != std::string::npos ||
                line.find("contains itself") != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }

    /// Copies `rel` into an empty running scene and runs a few frames: the copies of it alive then.
    int CopiesAfterAFewFrames(const std::string& rel) {
        engine::ContentLibrary library(_dir);
        engine::ContentLibrary::SetCurrent(&library);
        game::GameplayLinks::Reset();
        int copies = -1;
        {
            engine::Runtime runtime;
            runtime.SetSceneLoader(library.Loader());
            engine::RunOptions options;
            options.headless = true;
            engine::InstallSubsystems(runtime, options);
            runtime.CreateScene("cycle test");
            engine::Prefab prefab = library.LoadPrefab(rel);
            EXPECT_TRUE(prefab) << rel;
            if (prefab) engine::Instantiate(prefab);
            for (int i = 0; i < 5; ++i)
                runtime.Tick(1.0f / 60.0f);
            copies = 0;
            for (engine::Transform* t : runtime.FindObjectsOfType<engine::Transform>(true))
                for (const auto& path : t->gameObject()->TemplatePaths())
                    copies += path == rel;
        }
        engine::ContentLibrary::SetCurrent(nullptr);
        return copies;
    }

    fs::path _dir;
    std::vector<TemplateField> _fields;
};

TEST_F(TemplateCycles, EveryTemplateFieldPointedAtItsOwnFileIsReportedAndBuiltOnce) {
    ASSERT_FALSE(_fields.empty()) << "the game's templates name no template";
    ASSERT_TRUE(Cycles().empty()) << "the game's own content has a cycle";
    for (const TemplateField& f : _fields) {
        SCOPED_TRACE(f.file + " " + f.at.to_string());
        WithEdit(
            f.file, [&](Json& j) { j[f.at]["template"] = f.file; },
            [&] {
                const auto cycles = Cycles();
                bool named = false;
                for (const auto& line : cycles)
                    named |=
                        line.rfind(f.file + ": ", 0) == 0 && line.find("template cycle") != std::string::npos;
                EXPECT_TRUE(named) << "no cycle reported on " << f.file;

                EXPECT_LE(CopiesAfterAFewFrames(f.file), 1) << "the copy made another of itself";
            });
    }
}

TEST_F(TemplateCycles, ATemplateHeldByTheTemplateItsFieldNamesIsReported) {
    for (const TemplateField& f : _fields) {
        if (f.names == f.file || !fs::exists(_dir / f.names)) continue;
        SCOPED_TRACE(f.file + " " + f.at.to_string() + " -> " + f.names);
        WithEdit(
            f.names,
            [&](Json& j) {
                Json& root = j["root"];
                if (!root.contains("children")) root["children"] = Json::array();
                root["children"].push_back({{"template", f.file}});
            },
            [&] {
                EXPECT_FALSE(Cycles().empty()) << f.names << " holding " << f.file << " was not reported";
            });
    }
}

}  // namespace
