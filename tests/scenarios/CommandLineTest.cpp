// The `ragline` executable as a user runs it: arguments, exit codes, messages, the event log.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string out, err;
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               (std::string("ragline_cli_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    /// Runs ragline with `args` (a shell word list), with its own data folder.
    Result Run(const std::string& args) {
        const std::string out = (_dir / "out.txt").string(), err = (_dir / "err.txt").string();
        const std::string cmd = std::string("'") + RAGLINE_BINARY + "' " + args + " --data-dir '" +
                                (_dir / "data").string() + "' >'" + out + "' 2>'" + err + "'";
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    Result RunPlain(const std::string& args) {  // for subcommands that take no --data-dir
        const std::string out = (_dir / "out.txt").string(), err = (_dir / "err.txt").string();
        const std::string cmd =
            std::string("'") + RAGLINE_BINARY + "' " + args + " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<nlohmann::json> Events(const fs::path& p) {
        std::vector<nlohmann::json> out;
        std::ifstream in(p);
        std::string line;
        while (std::getline(in, line))
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    void Write(const std::string& rel, const std::string& text) {
        auto p = _dir / "content" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string Content() const { return "'" + (_dir / "content").string() + "'"; }

    fs::path _dir;
};

}  // namespace

TEST_F(CommandLine, HeadlessStartSceneShowsThePhasedStartUpInTheEventLog) {
    const auto events = _dir / "e.jsonl";
    Result r = Run("--headless --seconds 2 --events '" + events.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    auto log = Events(events);
    ASSERT_FALSE(log.empty());
    for (const auto& e : log) {
        ASSERT_TRUE(e.contains("frame") && e.contains("time") && e.contains("event")) << e.dump();
    }
    EXPECT_EQ(log.front()["event"], "SceneLoaded");
    EXPECT_EQ(log.front()["index"], 0);
    // The start scene sets the run up and hands over to the current level on its first frame, so it
    // sees the creation and start phases; the level then runs every phase, game start 0.5 s later.
    std::vector<std::string> startPhases, levelPhases;
    double earlyStart = -1, gameStart = -1;
    int sleepingPhases = 0, scenes = 0;
    for (const auto& e : log) {
        if (e["event"] == "SceneLoaded") ++scenes;
        if (e["event"] == "Phase") {
            (scenes == 1 ? startPhases : levelPhases).push_back(e["phase"]);
            if (scenes == 2 && e["phase"] == "EarlyStart") earlyStart = e["time"];
            if (scenes == 2 && e["phase"] == "OnGameStart") gameStart = e["time"];
        }
        if (e["event"] == "PhaseReached" && e["object"] == "SleepingProbe") ++sleepingPhases;
    }
    EXPECT_EQ(scenes, 2) << "the start scene goes on to level 1";
    EXPECT_EQ(startPhases, (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart", "LateStart",
                                                     "AfterLateStart"}));
    EXPECT_EQ(levelPhases, (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart", "LateStart",
                                                     "AfterLateStart", "OnGameStart", "AfterGameStart"}));
    EXPECT_NEAR(gameStart - earlyStart, 0.5, 1 / 60.0 + 1e-6);
    EXPECT_EQ(sleepingPhases, 5) << "a component on an inactive object takes every phase its scene reaches";
    EXPECT_LE(log.back()["time"].get<double>(), 2.0 + 1e-6);
}

TEST_F(CommandLine, FrameLimitAndSceneListing) {
    const auto events = _dir / "e.jsonl";
    ASSERT_EQ(Run("--headless --frames 3 --events '" + events.string() + "'").code, 0);
    int lastFrame = 0;
    for (const auto& e : Events(events))
        lastFrame = std::max(lastFrame, e["frame"].get<int>());
    EXPECT_LE(lastFrame, 3);

    Result list = Run("--list-scenes");
    ASSERT_EQ(list.code, 0) << list.err;
    EXPECT_EQ(list.out.substr(0, list.out.find('\n')), "0 start Start");
}

TEST_F(CommandLine, BadArgumentsGiveOneLineAndExitCode2) {
    for (const char* args : {"--bogus", "--frames minus", "--frames -4", "--scene 99 --headless", "--seconds",
                             "--input /no/such/file.jsonl", "--screenshot x.png --headless",
                             "--screenshot x.png --at-frame 3 --headless", "--size 540 --headless",
                             "--size 540x960x2 --headless", "--size 0x960 --headless", "--size -540x960 --headless",
                             "--size 540x99999 --headless", "--size wide --headless",
                             // a local moment needs its date, time and offset, each in range
                             "--clock 2026-12-24T23:59:30 --headless", "--clock 2026-13-45T99:00:00+01:00 --headless",
                             "--clock tomorrow --headless", "--clock 2026-12-24T23:59:30+25:00 --headless"}) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_EQ(r.err.rfind("ragline: ", 0), 0u) << r.err;
    }
    Result help = Run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST_F(CommandLine, BrokenContentNamesTheFileAndExitsWith1) {
    Write("build.json", R"({"scenes": ["scenes/A.json"]})");
    Write("scenes/A.json",
          R"({"scene": "A", "kind": "start", "objects": [{"template": "templates/Gone.json"}]})");
    Result r = Run("--headless --frames 2 --content " + Content());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("templates/Gone.json"), std::string::npos) << r.err;

    Write("build.json", R"({"scenes": ["scenes/A.json",]})");
    r = Run("--headless --frames 2 --content " + Content());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("build.json"), std::string::npos) << r.err;

    fs::remove(_dir / "content" / "build.json");
    r = Run("--headless --frames 2 --content " + Content());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("build.json"), std::string::npos) << r.err;
}

TEST_F(CommandLine, CheckContentPrintsOneLinePerFaultAndExits1) {
    Write("build.json", R"({"scenes": ["scenes/A.json"]})");
    Write("scenes/A.json", R"({"scene": "A", "kind": "start", "objects": [
      {"components": [{"type": "NoSuchThing"}]},
      {"components": [{"type": "StartAndAwakeQueue", "_debug": 3}]}]})");
    Result r = RunPlain("check-content " + Content());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("scenes/A.json: objects[0].components[0].type: unknown type \"NoSuchThing\"\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("scenes/A.json: objects[1].components[0]._debug: expected true or false"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;

    Write("scenes/A.json", R"({"scene": "A", "kind": "start", "objects": []})");
    r = RunPlain("check-content " + Content());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(CommandLine, AnUnwritableEventLogOrDataFolderIsABadArgument) {
    Result r = Run("--headless --frames 1 --events /no/such/dir/e.jsonl");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("/no/such/dir/e.jsonl"), std::string::npos) << r.err;
    std::ofstream(_dir / "file") << "x";
    const std::string cmd = std::string("'") + RAGLINE_BINARY + "' --headless --frames 1 --data-dir '" +
                            (_dir / "file" / "sub").string() + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST_F(CommandLine, RecordPoseWritesTheBodyPartsOfATemplateAsAPoseAsset) {
    Write("build.json", R"({"scenes": []})");
    Write("templates/T.json",
          R"({"template": "T", "root": {"name": "Body", "components": [{"type": "BoneDataWritter"}],
      "children": [
        {"name": "Hips", "position": [0, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"},
                                                              {"type": "RagdolledBone"}]},
        {"name": "Head", "position": [0, 2, 0.5], "rotation": [0, 0, 30],
         "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "RagdolledBone"}]}]}})");
    Result r = Run("record-pose templates/T.json poses/T.json --content " + Content());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto pose = nlohmann::json::parse(Read(_dir / "content" / "poses" / "T.json"));
    EXPECT_EQ(pose["asset"], "WrittenBoneData");
    const auto& bones = pose["fields"]["_boneDatas"];
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[1]["Name"], "Head");
    EXPECT_FLOAT_EQ(bones[1]["Position"][2].get<float>(), 0.5f);
    EXPECT_NEAR(bones[1]["Rotation"][2].get<float>(), 0.2588f, 1e-3);
    EXPECT_EQ(RunPlain("check-content " + Content()).code, 0) << "the written asset loads cleanly";

    for (const char* bad : {"../outside.json", "/tmp/abs.json", "poses/T.txt"}) {
        Result b = Run(std::string("record-pose templates/T.json ") + bad + " --content " + Content());
        EXPECT_EQ(b.code, 1) << bad;
        EXPECT_NE(b.err.find("not a content path"), std::string::npos) << b.err;
    }
    Result missing = Run("record-pose templates/None.json poses/N.json --content " + Content());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("templates/None.json"), std::string::npos) << missing.err;
}
