// The `ragline` executable as a user runs it: arguments, exit codes, messages, the event log.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// What one run of the executable left behind, read into memory. The next run overwrites the
// capture files, so a test can hold several results side by side.
struct Result {
    // The exit status, or -1 when the shell that ran the command did not exit normally. A run
    // stopped by `timeout` gives 124, or 137 if it had to be killed, so it can't pass for the 0, 1
    // or 2 the tests expect.
    int code = -1;
    std::string out, err;
};

// Gives each test a folder of its own, holding the captured output, the `data` folder that Run
// hands to the game, and `content` when a test writes or copies one. The folder lasts for the
// whole test, so saves made by one Run are there for the next unless the test removes them.
class CommandLine : public ::testing::Test {
protected:
    // The test name and the process id together keep tests apart when several test processes run
    // at once. Clearing the folder first drops what an earlier process with the same id may have
    // left when it ended before TearDown.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               (std::string("ragline_cli_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    /// Runs ragline with `args` (a shell word list), with its own data folder. A run that would
    /// never end is stopped, and fails its test, rather than stopping the suite.
    Result Run(const std::string& args) {
        // The same two files take the output of each run, so they have to be read before another
        // run starts.
        const std::string out = (_dir / "out.txt").string(), err = (_dir / "err.txt").string();
        // `args` goes to the shell unquoted and is split there: a caller quotes paths itself and
        // writes '' for an empty argument. The data folder is added after `args`, so it also
        // follows a subcommand such as record-pose. The limit is 120 s of real time, not game
        // time; the kill signal follows 5 s later if the process is still there.
        const std::string cmd = std::string("timeout -k 5 120 '") + RAGLINE_BINARY + "' " + args +
                                " --data-dir '" + (_dir / "data").string() + "' >'" + out + "' 2>'" + err +
                                "'";
        const int status = std::system(cmd.c_str());
        Result r;
        // std::system returns a wait status, not an exit code, so the code has to be taken out of
        // it.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    /// For subcommands that take no --data-dir, and for runs that set their own: the default data
    /// folder is then one under the test's folder, never the user's.
    Result RunPlain(const std::string& args) {
        const std::string out = (_dir / "out.txt").string(), err = (_dir / "err.txt").string();
        // Moving HOME is not enough: by the XDG convention XDG_DATA_HOME, when set, goes before
        // the folder under HOME, so it is taken out of the environment as well.
        const std::string cmd = "env -u XDG_DATA_HOME HOME='" + (_dir / "home").string() +
                                "' timeout -k 5 120 '" + RAGLINE_BINARY + "' " + args + " >'" + out +
                                "' 2>'" + err + "'";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }
    // A file that can't be opened reads as an empty string rather than failing here; the check on
    // the text then reports it.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Parses the event log one JSON value per line. A line that is not JSON throws, which fails
    // the test. A missing log gives an empty list, so callers check for that before they use
    // front() or back().
    std::vector<nlohmann::json> Events(const fs::path& p) {
        std::vector<nlohmann::json> out;
        std::ifstream in(p);
        std::string line;
        while (std::getline(in, line))
            out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Puts `text` in a file under the test's content folder, making the folders on the way and
    // replacing an earlier file of that name. The stream is a temporary that closes at the end of
    // its statement, so a run started next reads the whole text.
    void Write(const std::string& rel, const std::string& text) {
        auto p = _dir / "content" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // The content folder in single quotes, ready to be joined into a shell word list.
    std::string Content() const { return "'" + (_dir / "content").string() + "'"; }
    /// The game's own content, copied to be broken.
    void CopyGameContent() {
        // Without an overwrite option fs::copy throws on a file that is already there, so the
        // test's content folder must be absent or hold none of the game's files.
        fs::copy(fs::path(RAGLINE_SOURCE_DIR) / "content", _dir / "content", fs::copy_options::recursive);
    }
    /// Replaces the one place `from` stands in a content file.
    void Replace(const std::string& rel, const std::string& from, const std::string& to) {
        // The text must occur exactly once: not at all would leave the content unbroken and the
        // test checking nothing, and twice would leave it open which place was meant. The ASSERTs
        // return from this function alone, so a caller has to look at HasFatalFailure() before
        // going on.
        std::string text = Read(_dir / "content" / rel);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << rel << " no longer holds " << from;
        ASSERT_EQ(text.find(from, at + 1), std::string::npos) << rel << " holds " << from << " twice";
        // Opening the stream empties the file, which is fine because its whole text was read
        // above.
        std::ofstream(_dir / "content" / rel) << text.replace(at, from.size(), to);
    }

    fs::path _dir;
};

}  // namespace

TEST_F(CommandLine, HeadlessStartSceneShowsThePhasedStartUpInTheEventLog) {
    // Two seconds leave room for the start scene's frame and for the level's game start half a
    // second after its early start.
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
    // Both start at -1 so that a missing phase can't pass: with neither found the difference is 0,
    // and with game start alone missing it is below zero, both far from 0.5.
    double earlyStart = -1, gameStart = -1;
    int sleepingPhases = 0, scenes = 0;
    for (const auto& e : log) {
        // The number of SceneLoaded lines so far tells which scene a phase belongs to: at 1 it
        // goes to the start scene, after that to the level. This relies on the log being in the
        // order things happened.
        if (e["event"] == "SceneLoaded") ++scenes;
        if (e["event"] == "Phase") {
            (scenes == 1 ? startPhases : levelPhases).push_back(e["phase"]);
            if (scenes == 2 && e["phase"] == "EarlyStart") earlyStart = e["time"];
            if (scenes == 2 && e["phase"] == "OnGameStart") gameStart = e["time"];
        }
        // Counted over the whole run, not per scene. The expected 5 matches the five phases the
        // start scene reaches; a level reaches seven.
        if (e["event"] == "PhaseReached" && e["object"] == "SleepingProbe") ++sleepingPhases;
    }
    EXPECT_EQ(scenes, 2) << "the start scene goes on to level 1";
    EXPECT_EQ(startPhases, (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart", "LateStart",
                                                     "AfterLateStart"}));
    EXPECT_EQ(levelPhases, (std::vector<std::string>{"EarlyAwake", "LateAwake", "EarlyStart", "LateStart",
                                                     "AfterLateStart", "OnGameStart", "AfterGameStart"}));
    // Game start can fall only on a frame, so one frame of 1/60 s is allowed either way, which
    // accepts about 0.483 to 0.517 s; the 1e-6 takes up rounding.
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
    // An upper bound, because the last frame that logs something may come before the last frame
    // played.
    EXPECT_LE(lastFrame, 3);

    Result list = Run("--list-scenes");
    ASSERT_EQ(list.code, 0) << list.err;
    // Cuts the listing at its first line break: index, kind and name with single spaces between
    // them. The other tests that read this listing take the same three fields.
    EXPECT_EQ(list.out.substr(0, list.out.find('\n')), "0 start Start");
}

TEST_F(CommandLine, BadArgumentsGiveOneLineAndExitCode2) {
    // Each entry is a whole shell word list and is run by itself. They cover an unknown option, a
    // missing value, values out of range or malformed, an input file that does not exist, and
    // options that don't go together, such as a screenshot with --headless.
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
        // One line break means one message line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the program's name.
        EXPECT_EQ(r.err.rfind("ragline: ", 0), 0u) << r.err;
    }
    // Help that was asked for is a success: it goes to standard output with code 0, where a bad
    // argument writes to standard error.
    Result help = Run("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST_F(CommandLine, BrokenContentNamesTheFileAndExitsWith1) {
    // Three faults, one after another: a scene naming a template that isn't there, a build list
    // that isn't valid JSON, and no build list. Content faults exit with 1, which keeps them apart
    // from the 2 of bad arguments.
    Write("build.json", R"({"scenes": ["scenes/A.json"]})");
    Write("scenes/A.json",
          R"({"scene": "A", "kind": "start", "objects": [{"template": "templates/Gone.json"}]})");
    Result r = Run("--headless --frames 2 --content " + Content());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("templates/Gone.json"), std::string::npos) << r.err;

    // The comma after the last element is what breaks the JSON. The scene still names its missing
    // template, but now the message has to name the build list.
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
    // Two faults of different kinds in one scene, an unknown component type and a number where a
    // bool belongs. Both must be reported in one run, so the checker may not stop at the first.
    Write("scenes/A.json", R"({"scene": "A", "kind": "start", "objects": [
      {"components": [{"type": "NoSuchThing"}]},
      {"components": [{"type": "StartAndAwakeQueue", "_debug": 3}]}]})");
    Result r = RunPlain("check-content " + Content());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("scenes/A.json: objects[0].components[0].type: unknown type \"NoSuchThing\"\n"),
              std::string::npos)
        << r.out;
    // The fault is placed by file, then by the path to the field with indices from 0: the second
    // object, its first component, the field.
    EXPECT_NE(r.out.find("scenes/A.json: objects[1].components[0]._debug: expected true or false"),
              std::string::npos)
        << r.out;
    // Exactly two lines, so neither fault is reported twice or drags further messages along.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;

    // Sound content prints nothing at all and exits with 0, so the exit code alone is enough for a
    // script.
    Write("scenes/A.json", R"({"scene": "A", "kind": "start", "objects": []})");
    r = RunPlain("check-content " + Content());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(CommandLine, AnUnwritableEventLogOrDataFolderIsABadArgument) {
    Result r = Run("--headless --frames 1 --events /no/such/dir/e.jsonl");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("/no/such/dir/e.jsonl"), std::string::npos) << r.err;
    // A plain file stands where a parent folder is needed, so `sub` can't be made under it. Unlike
    // a folder without write permission, this also holds when the tests run as root.
    std::ofstream(_dir / "file") << "x";
    // Run would append its own --data-dir, so the command is put together here.
    const std::string cmd = std::string("'") + RAGLINE_BINARY + "' --headless --frames 1 --data-dir '" +
                            (_dir / "file" / "sub").string() + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST_F(CommandLine, RecordPoseWritesTheBodyPartsOfATemplateAsAPoseAsset) {
    // A build without scenes is enough here: neither record-pose nor check-content plays one.
    Write("build.json", R"({"scenes": []})");
    // Two body parts under a root that holds the writer. Only Head is turned and moved along z, so
    // its values can't be mistaken for those of Hips.
    Write("templates/T.json",
          R"({"template": "T", "root": {"name": "Body", "components": [{"type": "BoneDataWritter"}],
      "children": [
        {"name": "Hips", "position": [0, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"},
                                                              {"type": "RagdolledBone"}]},
        {"name": "Head", "position": [0, 2, 0.5], "rotation": [0, 0, 30],
         "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}, {"type": "RagdolledBone"}]}]}})");
    Result r = Run("record-pose templates/T.json poses/T.json --content " + Content());
    ASSERT_EQ(r.code, 0) << r.err;
    // The output path is taken relative to the content folder, and the test makes no `poses`
    // folder beforehand, so the command has to make it.
    const auto pose = nlohmann::json::parse(Read(_dir / "content" / "poses" / "T.json"));
    EXPECT_EQ(pose["asset"], "WrittenBoneData");
    const auto& bones = pose["fields"]["_boneDatas"];
    ASSERT_EQ(bones.size(), 2u);
    // Bones come in the order of the children, so index 1 is Head.
    EXPECT_EQ(bones[1]["Name"], "Head");
    EXPECT_FLOAT_EQ(bones[1]["Position"][2].get<float>(), 0.5f);
    // The template gives the rotation in degrees and the pose stores a quaternion: 30 degrees
    // about z give a z part of sin(15°) = 0.2588.
    EXPECT_NEAR(bones[1]["Rotation"][2].get<float>(), 0.2588f, 1e-3);
    EXPECT_EQ(RunPlain("check-content " + Content()).code, 0) << "the written asset loads cleanly";

    // One path climbs out of the content folder, one is absolute and one lacks the .json ending.
    // Each is refused with 1, the code for content faults, not the 2 for arguments.
    for (const char* bad : {"../outside.json", "/tmp/abs.json", "poses/T.txt"}) {
        Result b = Run(std::string("record-pose templates/T.json ") + bad + " --content " + Content());
        EXPECT_EQ(b.code, 1) << bad;
        EXPECT_NE(b.err.find("not a content path"), std::string::npos) << b.err;
    }
    Result missing = Run("record-pose templates/None.json poses/N.json --content " + Content());
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("templates/None.json"), std::string::npos) << missing.err;
}

TEST_F(CommandLine, EveryValueIsCheckedAndAFaultIsOneLineWithTheOptionsRealRange) {
    struct Case {
        const char* args;  // each ends on its own should the value be taken
        // The start of the error line after "ragline: ", so an entry may stop short of the range
        // or the found text.
        const char* message;
    };
    // Numbers are picked at the edges of their types: 2147483648 is one above the largest 32-bit
    // signed value, 4294967296 one above the largest unsigned one, the twenty nines exceed
    // 9223372036854775807, and 1e400 is beyond a double. Clock values include a day February
    // doesn't have.
    const Case cases[] = {
        {"--headless --frames 1 --seconds nan",
         "--seconds: expected a number from 0 to 1000000000, found \"nan\""},
        {"--headless --frames 1 --seconds inf",
         "--seconds: expected a number from 0 to 1000000000, found \"inf\""},
        {"--headless --frames 1 --seconds -1",
         "--seconds: expected a number from 0 to 1000000000, found \"-1\""},
        {"--headless --frames 1 --seconds 1e400", "--seconds: expected a number from 0 to 1000000000"},
        {"--headless --seconds 0.1 --frames 99999999999999999999",
         "--frames: expected a whole number from 0 to 9223372036854775807, found \"99999999999999999999\""},
        {"--headless --seconds 0.1 --frames 2.5", "--frames: expected a whole number from 0 to"},
        {"--headless --seconds 0.1 --frames 0x10", "--frames: expected a whole number from 0 to"},
        {"--headless --frames 1 --at-frame 99999999999999999999",
         "--at-frame: expected whole numbers N or N,N,... each from 0 to 9223372036854775807, found "
         "\"99999999999999999999\""},
        {"--headless --frames 1 --at-frame 60,99999999999999999999", "--at-frame: expected whole numbers"},
        {"--headless --frames 1 --at-frame 60,,120", "--at-frame: expected whole numbers"},
        {"--headless --frames 1 --at-frame 60,-1", "--at-frame: expected whole numbers"},
        {"--headless --frames 1 --at-frame ''", "--at-frame: expected whole numbers N or N,N,... each from 0 to "
                                                "9223372036854775807, found an empty string"},
        {"--headless --frames 1 --size ''",
         "--size: expected WxH in pixels, each side from 120 to 8192, found an empty string"},
        {"--headless --frames 1 --size 99999999999x960",
         "--size: expected WxH in pixels, each side from 120 to 8192, found \"99999999999x960\""},
        {"--headless --frames 1 --size +540x960", "--size: expected WxH in pixels"},
        {"--headless --frames 1 --size 540x960x2", "--size: expected WxH in pixels"},
        {"--headless --frames 1 --size 100x960", "--size: expected WxH in pixels"},
        {"--headless --frames 1 --clock ''", "--clock: expected a local moment like 2026-12-24T23:59:30+01:00, "
                                             "found an empty string"},
        {"--headless --frames 1 --clock 2026-02-30T12:00:00Z", "--clock: expected a local moment"},
        {"--headless --frames 1 --clock 2026-12-24T23:59:30+15:00", "--clock: expected a local moment"},
        {"--headless --frames 1 --ads ''", "--ads: expected demo or offline, found an empty string"},
        {"--headless --frames 1 --platform ''", "--platform: expected android or ios, found an empty string"},
        {"--headless --frames 1 --level ''", "--level: expected a whole number from 1 to 1000000, found an empty "
                                             "string"},
        {"--headless --frames 1 --level 1000001", "--level: expected a whole number from 1 to 1000000"},
        {"--headless --frames 1 --skin 13", "--skin: expected a whole number from 0 to 12, found \"13\""},
        {"--headless --frames 1 --skin -1", "--skin: expected a whole number from 0 to 12"},
        {"--headless --frames 1 --audio-out ''", "--audio-out: expected a file, found an empty string"},
        {"levels ''", "FROM: expected a whole number from 1 to 1000000, found an empty string"},
        {"levels 1 99999999999999999999", "TO: expected a whole number from 1 to 1000000"},
        {"levels 5 4", "levels: TO is below FROM"},
        {"--headless --frames 1 --scene 2147483648", "--scene: expected a whole number from 0 to 2147483647"},
        {"--headless --frames 1 --seed 4294967296", "--seed: expected a whole number from 0 to 4294967295"},
        {"--headless --frames 1 --seed ''",
         "--seed: expected a whole number from 0 to 4294967295, found an empty string"},
        {"--headless --frames 1 --data-dir ''", "--data-dir: expected a folder, found an empty string"},
        {"--headless --frames 1 --content ''", "--content: expected a folder, found an empty string"},
        {"--headless --frames 1 --events ''", "--events: expected a file, found an empty string"},
        {"--headless --frames 1 --record-input ''", "--record-input: expected a file, found an empty string"},
        {"--headless --frames 1 --input ''", "--input: expected a file, found an empty string"},
        {"--frames 1 --at-frame 1 --screenshot ''", "--screenshot: expected a file, found an empty string"},
        {"check-content ''", "DIR: expected a folder, found an empty string"},
        {"record-pose '' poses/P.json", "TEMPLATE: expected a template path, found an empty string"},
    };
    for (const Case& c : cases) {
        // RunPlain, because some entries are subcommands that take no --data-dir and one gives
        // that option itself.
        Result r = RunPlain(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
        EXPECT_EQ(r.err.rfind(std::string("ragline: ") + c.message, 0), 0u) << c.args << ": " << r.err;
        // Keeps the line short even when it quotes the value it found.
        EXPECT_LT(r.err.size(), 200u) << c.args << ": " << r.err;
    }
}

TEST_F(CommandLine, NumbersAreReadAsWritten) {
    const auto events = _dir / "e.jsonl";
    // A leading zero is decimal, not octal.
    Result r = Run("--headless --frames 1 --scene 010 --seed 4294967295 --seconds 1e3 --events '" +
                   events.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    auto log = Events(events);
    ASSERT_FALSE(log.empty());
    // Scene 010 has to be index 10; read as octal it would be 8. The same run takes the highest
    // seed and a number with an exponent, while --frames 1 ends it long before the 1000 seconds.
    EXPECT_EQ(log.front()["index"], 10);
}

TEST_F(CommandLine, ContentThatCopiesItselfOrNestsWithoutEndIsReportedAndNeverHangsOrCrashesPlay) {
    // One way to break the game's content, with what the checker must print and how a play of the
    // broken scene must end.
    struct Case {
        const char* name;
        std::function<void()> breakContent;
        const char* scene;  // played for a few frames
        std::string fault;  // the start of the checker's line
        // Looked for anywhere in the same line after `fault`, so the object path between the two
        // is left open.
        std::string faultMessage;
        int playCode;
        std::string playLine;              // in the play's error output
        std::string play = "--frames 20";  // how long, and who plays
    };
    // The loop adds 19999 wrappers around one leaf, which makes 20000 objects inside each other.
    // Opening and closing text grow in two strings, so building it needs no recursion.
    const std::string deepObject = [] {
        std::string open, close;
        for (int i = 1; i < 20000; ++i) {
            open += R"({"name": "Level", "children": [)";
            close += "]}";
        }
        return open + R"({"name": "Leaf"})" + close;
    }();
    // The place where the checker must give up: the scene's first object and 100 steps down from
    // it, far above the leaf.
    std::string deepPath = "objects[0]";
    for (int i = 0; i < 100; ++i)
        deepPath += ".children[0]";
    // The five template cycles play on with code 0, since the copy that would close the circle is
    // refused and the rest of the scene stays. The nesting case ends with 1 because its scene
    // can't be loaded.
    const std::vector<Case> cases = {
        {"APrisonWhoseHealthBarIsThePrison",
         [&] {
             Replace("templates/level/Prison.json", R"({ "template": "templates/level/PrisonHPBar.json" })",
                     R"({ "template": "templates/level/Prison.json" })");
         },
         "Level1", "templates/level/Prison.json: ",
         "._hpBarTemplate: template cycle: each copy of \"templates/level/Prison.json\" makes another", 0,
         "refused a copy of \"templates/level/Prison.json\""},
        {"ABossWhoseHealthBarIsTheBoss",
         [&] {
             Replace("templates/bosses/BossMelee.json",
                     R"({"template": "templates/bosses/parts/BossHPBar.json"})",
                     R"({"template": "templates/bosses/BossMelee.json"})");
         },
         "BossMelee", "templates/bosses/BossMelee.json: ",
         "._hpBarTemplate: template cycle: each copy of \"templates/bosses/BossMelee.json\" makes another", 0,
         "refused a copy of \"templates/bosses/BossMelee.json\""},
        {"AHeroWhoseHealthBarIsTheHero",
         [&] {
             Replace("templates/heroes/DefaultHero.json",
                     R"({"template": "templates/heroes/parts/HeroHPBar.json"})",
                     R"({"template": "templates/heroes/DefaultHero.json"})");
         },
         "Level1", "templates/heroes/DefaultHero.json: ",
         "._hpBarTemplate: template cycle: each copy of \"templates/heroes/DefaultHero.json\" makes another",
         0, "refused a copy of \"templates/heroes/DefaultHero.json\""},
        {"AHealthBarThatHoldsThePrison",
         [&] {
             // This cycle goes through two files: the prison makes its bar, and the bar holds a
             // prison that would make a bar again. The fault is therefore listed under the prison,
             // while the message names the bar as the template that copies itself.
             const fs::path bar = _dir / "content" / "templates/level/PrisonHPBar.json";
             auto json = nlohmann::ordered_json::parse(Read(bar));
             json["root"]["children"].push_back({{"template", "templates/level/Prison.json"}});
             std::ofstream(bar) << json.dump(2);
         },
         "Level1", "templates/level/Prison.json: ",
         "._hpBarTemplate: template cycle: each copy of \"templates/level/PrisonHPBar.json\" makes another",
         0, "refused a copy of \"templates/level/PrisonHPBar.json\""},
        // The copies are asked for in play, through others: each web that lands takes an effect
        // from the pool, which made one more set of level systems (and crashed on the second).
        {"APoolOfTheLevelSystemsThemselves",
         [&] {
             Replace("templates/level/LevelSystems.json",
                     R"("_elementsTemplate": { "template": "templates/level/effects/Attach.json" })",
                     R"("_elementsTemplate": { "template": "templates/level/LevelSystems.json" })");
         },
         "Start", "templates/level/LevelSystems.json: ",
         "._elementsTemplate: template cycle: each copy of \"templates/level/LevelSystems.json\" makes "
         "another",
         0, "refused a copy of \"templates/level/LevelSystems.json\" while one is in play",
         "--autoplay --seconds 20"},
        {"ChildrenTwentyThousandDeep",
         [&] { Replace("scenes/Level1.json", R"("objects": [)", R"("objects": [)" + deepObject + ","); },
         "Level1", "scenes/Level1.json: " + deepPath + ": ", "nested too deeply", 1,
         "scenes/Level1.json: " + deepPath + ": nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from whole content each time; otherwise the last case's break would remain and
        // the copy would throw on files already there.
        fs::remove_all(_dir / "content");
        CopyGameContent();
        c.breakContent();
        // A failed ASSERT inside Replace leaves only that helper, so without this check the loop
        // would go on with unbroken content.
        if (HasFatalFailure()) return;

        Result check = RunPlain("check-content " + Content());
        EXPECT_EQ(check.code, 1) << check.err;
        bool reported = false;
        std::istringstream lines(check.out);
        for (std::string line; std::getline(lines, line);)
            reported |= line.rfind(c.fault, 0) == 0 && line.find(c.faultMessage) != std::string::npos;
        EXPECT_TRUE(reported) << "expected " << c.fault << "..." << c.faultMessage << " in\n" << check.out;

        int scene = -1;
        // The scene is looked up by name in the listing, so the cases don't depend on its place in
        // the build. Listing must work although the content is broken.
        std::istringstream list(Run("--list-scenes --content " + Content()).out);
        for (std::string line; std::getline(list, line);) {
            std::istringstream words(line);
            int index = -1;
            std::string kind, name;
            if (words >> index >> kind >> name && name == c.scene) scene = index;
        }
        ASSERT_GE(scene, 0) << "no scene " << c.scene;
        Result play =
            Run("--headless " + c.play + " --scene " + std::to_string(scene) + " --content " + Content());
        // Output is cut to 2000 characters, as a failing run may print a great deal.
        EXPECT_EQ(play.code, c.playCode) << play.err.substr(0, 2000);
        EXPECT_NE(play.err.find(c.playLine), std::string::npos) << play.err.substr(0, 2000);
    }
}

// A career's save files edited into values the game never writes: each is named with the file and
// the field, the run plays on, and what it writes back is sound.
TEST_F(CommandLine, SaveFilesWithValuesTheGameNeverWritesAreNamedAndPlayGoesOn) {
    // One real career is played once and then copied for each case, so every edit is made to files
    // the game itself wrote. It needs RunPlain because it names its own data folder.
    const fs::path seed = _dir / "seed";
    ASSERT_EQ(RunPlain("--headless --autoplay --seconds 30 --data-dir '" + seed.string() + "'").code, 0);
    for (const char* file : {"settings.json", "Progress.json", "Quest Data.json", "Daily Bonus.json"})
        ASSERT_TRUE(fs::exists(seed / file)) << file;

    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        // Left empty where the edited value is one the game accepts without a word; the check is
        // then skipped.
        std::string warning;                                   // a line of the run's error output
        std::function<void(const fs::path& data)> afterwards;  // checks on what was written back
    };
    // Read as 64 bits, so a count outside the 32-bit range would show as it is instead of being
    // cut to fit.
    const auto savedCount = [](const fs::path& data, const char* field) {
        std::ifstream in(data / "Progress.json");
        return nlohmann::json::parse(in)[field].get<int64_t>();
    };
    const Case cases[] = {
        {"settings.json", [](nlohmann::json& j) { j["CurrentLevel"] = 2147483647; },
         "Stored level 2147483647 is not a level number (1 to 1000000); playing level 1",
         [&](const fs::path& data) {
             std::ifstream in(data / "settings.json");
             // The stored level is the largest int, so counting on from it would overflow.
             // Starting again from level 1, a win or more in 40 s must leave a small number from 2
             // to 5.
             const int level = nlohmann::json::parse(in)["CurrentLevel"];
             EXPECT_TRUE(level >= 2 && level <= 5) << level << ": counted on from level 1, never wrapped";
         }},
        {"Progress.json", [](nlohmann::json& j) { j["_banknoteCount"] = -50; },
         "Progress.json: _banknoteCount: -50 is below zero, counted as 0",
         [&](const fs::path& data) { EXPECT_GT(savedCount(data, "_banknoteCount"), 0); }},
        {"Progress.json", [](nlohmann::json& j) { j["_banknoteCount"] = 2147483600; }, "",
         [&](const fs::path& data) {
             // The rewards stop at the top; the bot buys a shop card or two out of it, never wrapping.
             const int64_t saved = savedCount(data, "_banknoteCount");
             EXPECT_LE(saved, 2147483647);
             // The count begins 47 below the top, 2147483647, so a few rewards reach it. A wrapped
             // sum would be negative and fail here, while the 647 between this bound and the top
             // leave room for what the bot buys.
             EXPECT_GT(saved, 2147483000) << "the rewards stop at the top";
         }},
        {"Progress.json", [](nlohmann::json& j) { j["_nextBonesLevel"] = 2147483647; },
         "Progress.json: _nextBonesLevel 2147483647, _nextBonusLevelTip ",
         [&](const fs::path& data) {
             EXPECT_LT(savedCount(data, "_nextBonesLevel"), 100) << "a bonus level a few levels on";
         }},
        {"Progress.json", [](nlohmann::json& j) { j["LastPlatrofrm"] = 77; },
         "Progress.json: LastPlatrofrm: 77 is not a platform; new progress, the file kept as ",
         [&](const fs::path& data) { EXPECT_TRUE(fs::exists(data / "Progress.json.damaged")); }},
        {"Daily Bonus.json", [](nlohmann::json& j) { j["LastCollectBonusDate"] = "yesterday"; },
         "Daily Bonus.json: LastCollectBonusDate: \"yesterday\" is not a local moment", nullptr},
        {"Quest Data.json", [](nlohmann::json& j) { j["LastActivityTime"] = "soon"; },
         "Quest Data.json: LastActivityTime: \"soon\" is not a local moment; counted as now", nullptr},
        {"Quest Data.json",
         [](nlohmann::json& j) {
             // Quest 1 stands in the list twice, which breaks the rule that the three are
             // different.
             j["LastQuests"] = {1, 1, 2};
         },
         "Quest Data.json: LastQuests: not three different quests with three rewards; new quests drawn",
         [&](const fs::path& data) {
             std::ifstream in(data / "Quest Data.json");
             auto quests = nlohmann::json::parse(in)["LastQuests"].get<std::vector<int>>();
             // Sorting puts equal quests next to each other, so adjacent_find returns the end only
             // when no two are the same.
             std::sort(quests.begin(), quests.end());
             EXPECT_EQ(std::adjacent_find(quests.begin(), quests.end()), quests.end());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.warning);
        // This is the folder Run passes as --data-dir, so the edited files are the ones the game
        // loads.
        const fs::path data = _dir / "data";
        // The previous case's run wrote to these files; a new copy of the seed keeps the cases
        // independent.
        fs::remove_all(data);
        fs::copy(seed, data, fs::copy_options::recursive);
        nlohmann::json j;
        {
            // The inner block closes the file before it is opened again for writing below.
            std::ifstream in(data / c.file);
            j = nlohmann::json::parse(in);
        }
        c.edit(j);
        std::ofstream(data / c.file) << j.dump(2);
        Result r = Run("--headless --autoplay --seconds 40");
        EXPECT_EQ(r.code, 0) << r.err.substr(0, 2000);
        if (!c.warning.empty()) {
            EXPECT_NE(r.err.find("[warning] "), std::string::npos) << r.err.substr(0, 2000);
            EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err.substr(0, 2000);
        }
        // Cases that check only the warning have a null function here, and calling that would
        // throw.
        if (c.afterwards) c.afterwards(data);
    }
}

// A level whose systems are placed twice: the second set's controllers say so, the first keeps the
// level (the second quest manager used to take over before its quests were loaded, and crash).
TEST_F(CommandLine, ALevelWithItsSystemsPlacedTwicePlaysOn) {
    CopyGameContent();
    const fs::path level = _dir / "content" / "scenes" / "Level1.json";
    auto scene = nlohmann::ordered_json::parse(Read(level));
    // Added at the end of the list, after the systems the scene already has, so the copy is the
    // second set.
    scene["objects"].push_back(
        {{"template", "templates/level/LevelSystems.json"}, {"name", "LevelSystemsAgain"}});
    std::ofstream(level) << scene.dump(1);
    const auto events = _dir / "e.jsonl";
    Result r = Run("--headless --autoplay --seconds 30 --content " + Content() + " --events '" +
                   events.string() + "'");
    EXPECT_EQ(r.code, 0) << r.err.substr(0, 2000);
    // The warning has to name the controller and say which one stays in charge.
    EXPECT_NE(r.err.find("More than one QuestManager on the scene; the first one keeps the quests"),
              std::string::npos)
        << r.err.substr(0, 2000);
    int wins = 0;
    // The comparison adds 1 for each win and 0 for any other event.
    for (const auto& e : Events(events))
        wins += e["event"] == "LevelWin";
    EXPECT_GE(wins, 1) << "the level is still played to its end";
}
