#pragma once
// What the scenario tests share: a small level scene built from the game's level templates, a copy of
// the content folder whose build is such scenes, the `ragline` executable run headless in a folder of
// the test's own, and the reading of the event log it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenario {

namespace fs = std::filesystem;
using nlohmann::json;
using Log = std::vector<json>;

/// A small level scene from the level templates: the spawn marker at (0, -10) so the hero hangs from
/// its start web under a beam at (0, 2.8), the camera over it, goo far below, `sideHeroes` heroes
/// beside the main one; `pieces` are added objects, numbered from 10. A boss level sets the boss flag,
/// and its arena is wider: the camera stands back and to the right, the goo runs wider.
inline json SmallLevel(const std::string& name, const std::string& kind, int sideHeroes,
                       const std::vector<json>& pieces) {
    const bool boss = kind == "boss";
    const json camera = boss ? json{4, -2, -26} : json{0, -2, -24};
    json overrides = {{"27", {{"position", {0, -10, 0}}}},
                      {"29", {{"position", camera}}},
                      {"31", {{"_sidePlayersCount", sideHeroes}}}};
    if (boss) overrides["39"] = {{"_isBossLevel", true}};
    json objects = json::array({
        {{"id", 1},
         {"template", "templates/level/LevelSystems.json"},
         {"name", "LevelSystems"},
         {"overrides", overrides}},
        {{"id", 2}, {"template", "templates/level/CameraRig.json"}, {"position", camera}},
        {{"id", 3}, {"template", "templates/level/InputCanvas.json"}},
        {{"id", 4},
         {"template", "templates/level/StickyWall.json"},
         {"position", {0, 2.8, 0}},
         {"scale", {5, 1.2, 3}}},
        {{"id", 5},
         {"template", "templates/level/KillVolume.json"},
         {"position", {0, -19, 0}},
         {"scale", {boss ? 120 : 100, 2, 8}}},
    });
    int id = 10;
    for (json piece : pieces) {
        piece["id"] = id++;
        objects.push_back(piece);
    }
    return {{"scene", name}, {"kind", kind}, {"objects", objects}};
}

/// Copies the game's content folder to `to` (replacing what was there) with a build of the given
/// scenes (name -> scene JSON), in order; returns `to`.
inline fs::path ContentWith(const fs::path& to, const std::vector<std::pair<std::string, json>>& scenes) {
    fs::remove_all(to);
    fs::copy(fs::path(RAGLINE_SOURCE_DIR) / "content", to, fs::copy_options::recursive);
    json build = {{"scenes", json::array()}};
    for (const auto& [name, scene] : scenes) {
        std::ofstream(to / "scenes" / (name + ".json")) << scene.dump(1);
        build["scenes"].push_back("scenes/" + name + ".json");
    }
    std::ofstream(to / "build.json") << build.dump(1);
    return to;
}

inline std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
inline json ReadJson(const fs::path& p) {
    return json::parse(Read(p));
}

inline std::vector<const json*> All(const Log& log, const std::string& event) {
    std::vector<const json*> out;
    for (const json& e : log)
        if (e["event"] == event) out.push_back(&e);
    return out;
}
inline int Count(const Log& log, const std::string& event) {
    return static_cast<int>(All(log, event).size());
}
/// Position of the first event of this name at or after `from` (-1: none).
inline int IndexOf(const Log& log, const std::string& event, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i]["event"] == event) return static_cast<int>(i);
    return -1;
}
/// The log one event a line, without the events named in `hidden`: what a failed check prints.
inline std::string Show(const Log& log, const std::vector<std::string>& hidden = {"Phase"}) {
    std::string out;
    for (const json& e : log) {
        bool shown = true;
        for (const std::string& h : hidden)
            shown = shown && e["event"] != h;
        if (shown) out += e.dump() + "\n";
    }
    return out;
}

/// What one run of the executable left: its exit code, its error output and its event log.
struct Result {
    int code = -1;
    std::string err;
    Log log;
};

/// A folder of the running test's own (removed when done), and the `ragline` executable run in it.
class ScenarioRun {
public:
    /// The folder is named from `prefix`, the test's name and the process id.
    explicit ScenarioRun(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? info->name() : "none";
        for (char& c : name)
            if (c == '/') c = '_';
        _dir = fs::temp_directory_path() / (prefix + name + "_" + std::to_string(getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    ~ScenarioRun() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    /// The test's folder.
    const fs::path& Dir() const { return _dir; }

    /// Runs ragline headless with `args`, its own data folder, the event log and, if given, the script.
    Result Play(const std::string& args, const std::string& script = "") const {
        const fs::path events = _dir / "events.jsonl", err = _dir / "err.txt";
        fs::remove(events);
        std::string cmd = std::string("'") + RAGLINE_BINARY + "' --headless " + args + " --data-dir '" +
                          (_dir / "data").string() + "' --events '" + events.string() + "'";
        if (!script.empty()) {
            std::ofstream(_dir / "input.jsonl") << script;
            cmd += " --input '" + (_dir / "input.jsonl").string() + "'";
        }
        cmd += " >/dev/null 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = Read(err);
        Keep(events);
        std::ifstream in(events);
        std::string line;
        while (std::getline(in, line))
            r.log.push_back(json::parse(line));
        return r;
    }

    /// Build index and name of every scene of the given kind, as `--list-scenes` prints them.
    std::vector<std::pair<int, std::string>> Scenes(const std::string& kind) const {
        const fs::path out = _dir / "scenes.txt";
        const std::string cmd = std::string("'") + RAGLINE_BINARY + "' --list-scenes --data-dir '" +
                                (_dir / "data").string() + "' >'" + out.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::vector<std::pair<int, std::string>> scenes;
        std::istringstream lines(Read(out));
        int index;
        std::string k, name;
        while (lines >> index >> k >> name)
            if (k == kind) scenes.emplace_back(index, name);
        return scenes;
    }
    /// Build index of the scene of this kind and name (-1: none).
    int SceneIndex(const std::string& kind, const std::string& name) const {
        for (const auto& [index, n] : Scenes(kind))
            if (n == name) return index;
        return -1;
    }

    /// A copy of the content folder in the test's folder whose build is the given scenes (name -> scene
    /// JSON), in order; returns the `--content` argument.
    std::string OwnContent(const std::vector<std::pair<std::string, json>>& scenes) const {
        return "--content '" + ContentWith(_dir / "content", scenes).string() + "'";
    }

private:
    // With RAGLINE_KEEP_EVENTS=DIR every run's event log is copied there, named by test and run, so
    // scripts/event-logs can compare whole logs byte for byte across a change of the engine.
    void Keep(const fs::path& events) const {
        const char* keep = std::getenv("RAGLINE_KEEP_EVENTS");
        if (!keep || !*keep || !fs::exists(events)) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
        for (char& c : name)
            if (c == '/') c = '_';
        static int runs = 0;  // ctest runs each test in a process of its own
        std::error_code ec;
        fs::create_directories(keep, ec);
        fs::copy_file(events, fs::path(keep) / (name + "-" + std::to_string(++runs) + ".jsonl"),
                      fs::copy_options::overwrite_existing, ec);
    }

    fs::path _dir;
};

}  // namespace scenario
