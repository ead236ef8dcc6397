// The audio system listened to: each test writes the mix of a few frames to a WAV file (the disk
// driver, in lock-step with the frames) and reads it back.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kFrame = AudioSystem::Rate / 60;  // sample frames in a 1/60 s frame

// Gives each test its own content and data folders. A test calls Start, moves time on with Frames,
// then calls Finish to end the runtime and read the WAV file. Start may be called again after
// that, for a second run on the same stored settings.
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Instance());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep runs side by side apart, and a leftover folder of the
        // same name is cleared first.
        _dir = fs::temp_directory_path() /
               (std::string("ragline_audio_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "content/sounds/effects");
        fs::create_directories(_dir / "content/sounds/music");
        fs::create_directories(_dir / "data");
        // Set before any runtime starts, so the sound and music choices a test stores land in its
        // own folder.
        DataFolder::Set(_dir / "data");
        // A 0.1 s beep at 0.3 of full scale, three at a time at most.
        Write("sounds/effects/Beep.json", R"({"asset": "SoundEffect", "fields": {
            "volume": 0.3, "pitchVariation": 0, "voiceLimit": 3, "minimumGap": 0,
            "voices": [{"wave": "Square", "frequency": 440, "attack": 0.001, "hold": 0.09, "decay": 0.01}]}})");
        // The 0.05 s minimum gap is three frames long, so a second thud in the same step comes too
        // soon.
        Write("sounds/effects/Thud.json", R"({"asset": "SoundEffect", "fields": {
            "volume": 0.3, "pitchVariation": 1, "voiceLimit": 4, "minimumGap": 0.05,
            "voices": [{"wave": "Sine", "frequency": 120, "attack": 0.001, "hold": 0.05, "decay": 0.1}]}})");
        // Eight steps at 120 beats a minute; the music test counts on the loop lasting 1 s.
        Write("sounds/music/Tune.json", R"({"asset": "MusicLoop", "fields": {
            "tempo": 120, "volume": 0.2, "tracks": [{"instrument": {"wave": "Triangle", "decay": 0.1},
            "pattern": "C4 - E4 - G4 - E4 -"}]}})");
        _library = std::make_unique<ContentLibrary>(_dir / "content");
        ContentLibrary::SetCurrent(_library.get());
    }
    void TearDown() override {
        ContentLibrary::SetCurrent(nullptr);
        DataFolder::UseDefault();
        fs::remove_all(_dir);
    }
    // The folder in `rel` must exist already, as a stream doesn't create it. The temporary stream
    // closes at the end of the statement, so the file is complete on return.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(_dir / "content" / rel) << text;
    }

    /// A runtime with an audio system writing to out.wav.
    AudioSystem& Start(bool mute = false) {
        _runtime = std::make_unique<Runtime>();
        AudioSystem::Options options;
        options.mute = mute;
        options.headless = true;
        options.audioOut = (_dir / "out.wav").string();
        // The runtime owns the audio system, so the returned reference ends with Finish.
        AudioSystem& audio = _runtime->AddSubsystem<AudioSystem>(options);
        EXPECT_TRUE(audio.IsOpen());
        return audio;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _runtime->Tick(1.0f / 60.0f);
    }
    /// Ends the run and reads what it wrote.
    WavData Finish() {
        // The runtime goes first, so the file is read only after the system writing it is gone.
        _runtime.reset();
        WavData wav;
        std::string error;
        EXPECT_TRUE(ReadWav((_dir / "out.wav").string(), wav, error)) << error;
        return wav;
    }
    // Loudest absolute sample of either channel between two sample frames, the end excluded.
    // Stereo samples are interleaved, so frame n starts at index 2n. The window is clamped to the
    // data, and one wholly past the end gives 0.
    static int Peak(const WavData& w, int64_t fromFrame, int64_t toFrame) {
        int peak = 0;
        const int64_t end = std::min<int64_t>(toFrame * 2, static_cast<int64_t>(w.samples.size()));
        for (int64_t i = std::max<int64_t>(0, fromFrame * 2); i < end; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(w.samples[i])));
        return peak;
    }

    fs::path _dir;
    std::unique_ptr<ContentLibrary> _library;
    // Declared after the library so that, when a test stops before Finish, the runtime is still
    // destroyed first.
    std::unique_ptr<Runtime> _runtime;
};

TEST_F(AudioSystemTest, APlayIsHeardFromItsFrameOnAndTheFileIsAsLongAsTheRun) {
    EventLog::Capture events;
    AudioSystem& audio = Start();
    Frames(30);
    ASSERT_TRUE(audio.Play("Beep"));
    Frames(30);
    const WavData wav = Finish();
    EXPECT_EQ(wav.rate, AudioSystem::Rate);
    EXPECT_EQ(wav.channels, 2);
    // 60 frames, to the buffer.
    EXPECT_NEAR(static_cast<double>(wav.samples.size() / 2), 60.0 * kFrame, AudioSystem::BufferFrames);
    // The play follows 30 ticks, so its sound belongs half a second in. The silence checks leave a
    // buffer of slack around the beep.
    const int64_t at = 30 * kFrame;
    EXPECT_EQ(Peak(wav, 0, at - AudioSystem::BufferFrames), 0) << "nothing before the play";
    // 0.3 of full scale is about 9830.
    EXPECT_NEAR(Peak(wav, at, at + 4000), 0.3 * 32767, 400);
    EXPECT_EQ(Peak(wav, at + AudioSystem::BufferFrames + 4500, 60 * kFrame), 0) << "silent once it ended";
    ASSERT_EQ(events.Count("Sound"), 1);
    const EventEntry& e = *events.All("Sound")[0];
    EXPECT_EQ(std::get<std::string>(*e.Find("name")), "Beep");
    // 30 ticks of 1/60 s put the clock at 0.5 s.
    EXPECT_NEAR(std::get<double>(*e.Find("clock")), 0.5, 1e-9);
    // Attack 0.001, hold 0.09 and decay 0.01 add up to 0.101 s.
    EXPECT_NEAR(std::get<double>(*e.Find("length")), 0.101, 0.001);
}

TEST_F(AudioSystemTest, FiftyPlaysInOneStepAreHeldToTheVoiceLimitAndStayUnderClipping) {
    EventLog::Capture events;
    AudioSystem& audio = Start();
    Frames(2);
    int started = 0;
    for (int i = 0; i < 50; ++i) {
        started += audio.Play("Beep") ? 1 : 0;
        started += audio.Play("Thud") ? 1 : 0;
    }
    // Beep has no minimum gap: three at once. Thud's gap makes a pile of thuds in one step one thud,
    // and as three beeps and a thud would pass full scale, the thud comes in quieter.
    EXPECT_EQ(audio.Voices("Beep"), 3);
    EXPECT_EQ(audio.Voices("Thud"), 1);
    // Of the 100 tries, three beeps and one thud are accepted; a refused play returns false and
    // records no event.
    EXPECT_EQ(started, 4);
    EXPECT_EQ(events.Count("Sound"), 4);
    // Four frames are about 67 ms, short of the beep's 101 ms; the next four bring it to 133 ms,
    // past its end.
    Frames(4);
    EXPECT_FALSE(audio.Play("Beep")) << "still three beeps sounding";
    Frames(4);  // the first ones are over: a new one may start
    EXPECT_TRUE(audio.Play("Beep"));
    Frames(10);
    const WavData wav = Finish();
    // The three beeps start together at the same pitch, so they add up to 0.9 of full scale, above
    // the 0.85 asked for. A thud at its full 0.3 would take the sum to 1.2.
    const int peak = Peak(wav, 0, 20 * kFrame);
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 0.85 * 32767) << "the three beeps add up";
}

TEST_F(AudioSystemTest, MuteIsSilenceAndStartsNothing) {
    EventLog::Capture events;
    AudioSystem& audio = Start(/*mute=*/true);
    audio.PlayMusic("Tune");
    Frames(5);
    EXPECT_FALSE(audio.Play("Beep"));
    Frames(20);
    const WavData wav = Finish();
    // Muting doesn't stop the file: it still grows by 25 frames, all of them zeros.
    EXPECT_NEAR(static_cast<double>(wav.samples.size() / 2), 25.0 * kFrame, AudioSystem::BufferFrames);
    EXPECT_EQ(Peak(wav, 0, 25 * kFrame), 0);
    EXPECT_EQ(events.Count("Sound"), 0);
}

TEST_F(AudioSystemTest, MusicLoopsUntilItIsTurnedOffAndTheChoicesOutliveTheRun) {
    AudioSystem& audio = Start();
    EXPECT_TRUE(audio.SoundOn());
    EXPECT_TRUE(audio.MusicOn());
    audio.PlayMusic("Tune");
    Frames(150);  // the 1 s loop two and a half times
    audio.SetMusicOn(false);
    audio.SetSoundOn(false);
    EXPECT_FALSE(audio.Play("Beep"));
    Frames(60);
    const WavData wav = Finish();
    EXPECT_GT(Peak(wav, 0, 30 * kFrame), 0.15 * 32767);
    // Frames 120 to 150 are seconds 2 to 2.5, in the loop's third pass.
    EXPECT_GT(Peak(wav, 120 * kFrame, 150 * kFrame), 0.15 * 32767) << "it goes round";
    // The music is turned off at frame 150, so the check leaves half a second for the fade.
    EXPECT_EQ(Peak(wav, 180 * kFrame, 210 * kFrame), 0) << "faded out and stopped";

    // The next run reads the choices.
    StoredSettings file(DataFolder::File(StoredSettings::FileName));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(file.GetInt(AudioSystem::SoundKey, -1), 0);
    EXPECT_EQ(file.GetInt(AudioSystem::MusicKey, -1), 0);
    // This run uses the same data folder and output path, so the first WAV had to be read before
    // it began.
    AudioSystem& next = Start();
    EXPECT_FALSE(next.SoundOn());
    EXPECT_FALSE(next.MusicOn());
    next.PlayMusic("Tune");  // remembered, not heard
    Frames(10);
    next.SetMusicOn(true);
    Frames(40);
    EXPECT_EQ(next.MusicName(), "Tune");
    const WavData again = Finish();
    EXPECT_EQ(Peak(again, 0, 10 * kFrame - AudioSystem::BufferFrames), 0);
    // Music comes on at frame 10; checking from frame 15 gives it time to start.
    EXPECT_GT(Peak(again, 15 * kFrame, 50 * kFrame), 0.15 * 32767);
}

TEST_F(AudioSystemTest, BrokenOrMissingSoundsAreRefusedWithAMessageAndPlayGoesOn) {
    // Faulty twice over: the volume is too high and there are no voices. The library exists
    // already, but the file is in place before the first play asks for it.
    Write("sounds/effects/Broken.json", R"({"asset": "SoundEffect", "fields": {"volume": 3, "voices": []}})");
    LogCapture log;
    AudioSystem& audio = Start();
    EXPECT_FALSE(audio.Play("Nowhere"));
    EXPECT_FALSE(audio.Play("Broken"));
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("Broken"));
    audio.PlayMusic("Nothing");
    EXPECT_TRUE(log.Contains("Nothing"));
    // A good sound must still start after the refusals.
    EXPECT_TRUE(audio.Play("Beep"));
    Frames(3);
    EXPECT_GT(Peak(Finish(), 0, 3 * kFrame), 0);
}

}  // namespace
