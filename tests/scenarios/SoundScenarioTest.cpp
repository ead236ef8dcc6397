// Level 1 played by the bot and listened to: the mix written with --audio-out sounds where the event
// log says a sound started and is silent where nothing plays; --mute is silence and the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ScenarioLevel.h"
#include "engine/audio/WavFile.h"

namespace {

using namespace scenario;

constexpr int kRate = 44100;
constexpr int kBuffer = 512;  // the mixer's buffer: a play is heard from the start of the one it falls in

struct Heard {
    std::string name;
    int64_t from = 0, to = 0;  // sample frames
};

class SoundScenario : public ::testing::Test, protected ScenarioRun {
protected:
    SoundScenario() : ScenarioRun("ragline_sound_") {
        fs::create_directories(Dir() / "data");
        std::ofstream(Dir() / "data" / "settings.json") << R"({"Music": 0})";
    }
    engine::WavData Wav(const std::string& file) const {
        engine::WavData wav;
        std::string error;
        EXPECT_TRUE(engine::ReadWav((Dir() / file).string(), wav, error)) << error;
        return wav;
    }
    static int Peak(const engine::WavData& w, int64_t from, int64_t to) {
        int peak = 0;
        to = std::min<int64_t>(to, static_cast<int64_t>(w.samples.size() / 2));
        for (int64_t i = std::max<int64_t>(from, 0) * 2; i < to * 2; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(w.samples[i])));
        return peak;
    }
    /// "--scene N" for level 1, looked up by name: build indices move as scenes are added.
    std::string LevelOne() const {
        const int index = SceneIndex("regular", "Level1");
        EXPECT_GE(index, 0);
        return " --scene " + std::to_string(index) + " ";
    }
    static Log Without(const Log& log, const std::string& event) {
        Log out;
        for (const json& e : log)
            if (e["event"] != event) out.push_back(e);
        return out;
    }
};

TEST_F(SoundScenario, LevelOneIsHeardWhereItsSoundsStartAndSilentBetween) {
    const std::string wavPath = (Dir() / "level.wav").string();
    const Result r = Play("--autoplay --seconds 12" + LevelOne() + "--audio-out '" + wavPath + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("No sound cue"), std::string::npos) << r.err;
    const engine::WavData wav = Wav("level.wav");
    ASSERT_EQ(wav.rate, kRate);
    ASSERT_EQ(wav.channels, 2);
    const int64_t frames = static_cast<int64_t>(wav.samples.size() / 2);
    EXPECT_NEAR(static_cast<double>(frames), 12.0 * kRate, 2 * kBuffer) << "as long as the run";

    std::vector<Heard> heard;
    std::set<std::string> names;
    for (const json& e : r.log) {
        if (e["event"] != "Sound") continue;
        const int64_t at = std::llround(e["clock"].get<double>() * kRate);
        const int64_t from = at / kBuffer * kBuffer;
        heard.push_back({e["name"], from, from + std::llround(e["length"].get<double>() * kRate)});
        names.insert(e["name"]);
    }
    // The web, blows and the broken cage with its sting are all in a won level 1.
    for (const char* name : {"WebFire", "WebStick", "CageBreak", "WinSting"})
        EXPECT_TRUE(names.count(name)) << name;
    ASSERT_GE(heard.size(), 8u);

    for (const Heard& h : heard)
        EXPECT_GT(Peak(wav, h.from, std::min(h.to, h.from + 2205)), 300)
            << h.name << " at " << static_cast<double>(h.from) / kRate << " s is not heard";
    // Everywhere no sound was sounding the file is exactly silent.
    std::vector<char> busy(static_cast<size_t>(frames) + 1, 0);
    for (const Heard& h : heard)
        std::fill(busy.begin() + std::clamp<int64_t>(h.from, 0, frames),
                  busy.begin() + std::clamp<int64_t>(h.to + kBuffer, 0, frames), 1);
    int64_t quiet = 0;
    for (int64_t i = 0; i < frames; ++i) {
        if (busy[static_cast<size_t>(i)]) continue;
        ++quiet;
        ASSERT_EQ(wav.samples[i * 2], 0)
            << "sound at " << static_cast<double>(i) / kRate << " s, where none plays";
        ASSERT_EQ(wav.samples[i * 2 + 1], 0);
    }
    EXPECT_GT(quiet, frames / 4) << "long stretches of the level are silent";
    int peak = 0;
    for (int16_t s : wav.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << "nothing clips";
}

TEST_F(SoundScenario, MuteIsSilenceAndTheSameGame) {
    // Both runs start from the same saves and the same moment: the first one's quests and daily
    // bonus must not change what the second one plays.
    const std::string clock = " --clock 2026-12-24T10:00:00+00:00 ";
    fs::copy(Dir() / "data", Dir() / "data.before", fs::copy_options::recursive);
    const Result loud = Play("--autoplay --seconds 8" + LevelOne() + clock + "--audio-out '" +
                             (Dir() / "loud.wav").string() + "'");
    ASSERT_EQ(loud.code, 0) << loud.err;
    fs::remove_all(Dir() / "data");
    fs::rename(Dir() / "data.before", Dir() / "data");
    const Result mute = Play("--autoplay --seconds 8" + LevelOne() + clock + "--mute --audio-out '" +
                             (Dir() / "mute.wav").string() + "'");
    ASSERT_EQ(mute.code, 0) << mute.err;
    EXPECT_GT(
        std::count_if(loud.log.begin(), loud.log.end(), [](const json& e) { return e["event"] == "Sound"; }),
        0);
    EXPECT_EQ(Without(mute.log, "Sound").size(), mute.log.size()) << "nothing starts";
    EXPECT_EQ(Without(loud.log, "Sound"), mute.log) << "sound changes nothing in the game";
    const engine::WavData wav = Wav("mute.wav");
    EXPECT_NEAR(static_cast<double>(wav.samples.size() / 2), 8.0 * kRate, 2 * kBuffer);
    EXPECT_EQ(Peak(wav, 0, static_cast<int64_t>(wav.samples.size() / 2)), 0);
}

TEST_F(SoundScenario, AnAudioFileThatCantBeWrittenIsSaidAndTheRunGoesOn) {
    const Result r =
        Play("--seconds 1" + LevelOne() + "--audio-out '" + (Dir() / "no/such/dir/x.wav").string() + "'");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("can't write the sound file"), std::string::npos) << r.err;
}

}  // namespace
