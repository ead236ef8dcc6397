// Writes the seed corpora of the fuzz targets into OUTDIR/<target>/ from the repository's content:
// every content file (named on its first line), templates whose template-valued fields and instances
// point back at their own file, the figures, and a few hand-made command lines, scripts and settings.
// scripts/fuzz adds the files a headless run writes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "game/Daily/DailyBonusData.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Quests/QuestData.h"
#include "game/Save/ClassSerializer.h"
#include "game/Save/SavePaths.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

int _written = 0;

void Seed(const fs::path& dir, const std::string& name, const std::string& text) {
    fs::create_directories(dir);
    fuzz::WriteFile(dir / name, text);
    ++_written;
}

std::string Flat(const std::string& path) {
    std::string s = path;
    for (char& c : s)
        if (c == '/') c = '_';
    return s;
}

/// Points every template-valued field of the file's components at `self`; returns how many it changed.
int PointPrefabsAt(json& node, const std::string& self, bool inComponent) {
    int changed = 0;
    if (node.is_object()) {
        if (inComponent && node.size() == 1 && node.contains("template") && node["template"].is_string()) {
            node["template"] = self;
            return 1;
        }
        for (auto it = node.begin(); it != node.end(); ++it)
            changed += PointPrefabsAt(it.value(), self, inComponent || it.key() == "components");
    } else if (node.is_array()) {
        for (auto& v : node)
            changed += PointPrefabsAt(v, self, inComponent);
    }
    return changed;
}

/// A fresh record of type T as the game writes it.
template <class T>
void RecordSeed(const fs::path& dir, const std::string& name, const T& record) {
    fs::create_directories(dir);
    game::saves::Write(&record, *engine::TypeRegistry::Instance().Describe<T>(), (dir / name).string());
    ++_written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    fuzz::Setup();
    const fs::path content = fs::path(RAGLINE_SOURCE_DIR) / "content";
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const std::string rel = fs::relative(e.path(), content).generic_string();
        const std::string text = fuzz::ReadFile(e.path());
        Seed(out / "content", Flat(rel), rel + "\n" + text);
        if (rel.rfind("figures/", 0) == 0) Seed(out / "figure", Flat(rel), text);
        json j = json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("template") || !j.contains("root")) continue;
        // A template that holds an instance of itself.
        json self = j;
        if (self["root"].is_object()) {
            self["root"]["children"].push_back({{"id", 990001}, {"template", rel}});
            Seed(out / "content", Flat(rel) + ".instance-cycle", rel + "\n" + self.dump(1));
        }
        // A template whose template-valued fields (what it spawns, fires or drops) name itself.
        json spawns = j;
        // A copy made on Awake that makes its own template again is refused past a few nestings.
        if (PointPrefabsAt(spawns, rel, false) > 0)
            Seed(out / "content", Flat(rel) + ".field-cycle", rel + "\n" + spawns.dump(1));
    }

    const fs::path cl = out / "command_line";
    const std::vector<std::vector<std::string>> lines = {
        {"--headless", "--autoplay", "--seconds", "30", "--data-dir", "/tmp/x", "--events", "/tmp/e.jsonl"},
        {"--headless", "--scene", "3", "--frames", "600", "--seed", "7"},
        {"check-content", "content"},
        {"record-pose", "templates/heroes/DefaultHero.json", "settings/poses/Hero.json", "--content", "c"},
        {"--list-scenes"},
        {"--screenshot", "a.png", "--at-frame", "30"},
        {"--help"},
        {"--scene", "-1"},
        {"--seconds", "nan"},
        {"--frames", "99999999999999999999"},
        {"--headless", "--clock", "2026-12-24T23:59:30+01:00", "--size", "720x1280", "--ads", "offline"},
        {"--screenshot", "b.png", "--at-frame", "10,20,99999999999999999999"},
        {"--mute", "--audio-out", "a.wav", "--platform", "ios", "--level", "7"},
        {"levels", "5", "40"},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string text;
        for (size_t k = 0; k < lines[i].size(); ++k)
            text += (k ? std::string(1, '\0') : std::string()) + lines[i][k];
        Seed(cl, "line" + std::to_string(i), text);
    }

    Seed(out / "input_script", "taps",
         "{\"at\": 0.5, \"action\": \"down\", \"world\": [1.5, 2.0]}\n"
         "{\"at\": 0.55, \"action\": \"up\", \"world\": [1.5, 2.0]}\n"
         "{\"at\": 1.0, \"action\": \"down\", \"screen\": [270, 480]}\n"
         "{\"at\": 1.2, \"action\": \"move\", \"screen\": [300, 400]}\n"
         "{\"at\": 1.3, \"action\": \"up\", \"screen\": [300, 400]}\n");
    Seed(out / "settings", "levels", "{\"BossCompleted\": 1, \"CurrentLevel\": 12}");
    Seed(out / "settings", "empty", "");

    RecordSeed(out / "progress", "fresh", game::ProgressObserver{});
    RecordSeed(out / "quest_data", "fresh", game::Quests::QuestData{});
    RecordSeed(out / "daily_bonus", "fresh", game::DailyBonusData{});
    game::SavePaths paths;
    paths.Paths.Add("_Workspace/Saves/Progress.json", "Progress.json");
    paths.Paths.Add("_Workspace/Saves/Quest Data.json", "Quest Data.json");
    RecordSeed(out / "save_paths", "two", paths);
    Seed(out / "notifications", "two",
         "{\n  \"notifications\": [\n    {\"id\": 1, \"title\": \"Daily bonus\", \"body\": \"Come back\", "
         "\"time\": \"2026-06-02T12:00:00+02:00\", \"icon\": \"icon_0\", \"channel\": \"reminders\"},\n"
         "    {\"id\": 2, \"title\": \"Daily bonus\", \"body\": \"\", \"time\": \"2025-01-01T00:00:00Z\"}\n  ]\n}\n");
    Seed(out / "notifications", "none", "{\"notifications\": []}");
    Seed(out / "notifications", "half-written", "{\n  \"notifications\": [\n    {\"id\": 1, \"tit");
    Seed(out / "progress", "half-written", "{\n  \"SkinsInfo\": {\n    \"_keys\": [0, 1");
    std::fprintf(stderr, "fuzz_seeds: wrote %d seeds under %s\n", _written, out.string().c_str());
    return 0;
}
