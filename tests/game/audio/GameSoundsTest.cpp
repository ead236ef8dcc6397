// The game's sounds with the real content: every cue resolves to a sound that renders, blows are
// picked by speed, a pile of blows stays under clipping, and the pause panel's switches remember.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicLoop.h"
#include "engine/audio/WavFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/Audio/GameSounds.h"
#include "game/Audio/SoundCueTable.h"
#include "game/Audio/SoundToggleButton.h"
#include "game/GameTypes.h"
#include "game/Interface/CustomButton.h"
#include "support/Fields.h"

namespace {

using namespace engine;
using game::GameSounds;
using game::SoundCueTable;
namespace fs = std::filesystem;

// Each test gets its own data folder, content library and runtime from SetUp. An audio system is
// there only if the test calls StartAudio, so sound can be tried both with and without one.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Instance());
        game::RegisterGameTypes(TypeRegistry::Instance());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name holds the test's name and the process id, so tests run side by side in
        // separate processes do not share settings or overwrite each other's out.wav.
        _dir = fs::temp_directory_path() /
               (std::string("ragline_gamesounds_") + info->name() + "_" + std::to_string(::getpid()));
        // A folder left behind under the same name would bring old settings into this test, so it
        // is emptied before use.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        DataFolder::Set(_dir);
        _library = std::make_unique<ContentLibrary>(fs::path(RAGLINE_SOURCE_DIR) / "content");
        ContentLibrary::SetCurrent(_library.get());
        _runtime = std::make_unique<Runtime>();
        _runtime->CreateScene("sound test");
    }
    void TearDown() override {
        // The runtime goes first, while the content library and the data folder are still in place
        // for whatever it does on its way out. After Finish it is already empty and the reset does
        // nothing.
        _runtime.reset();
        ContentLibrary::SetCurrent(nullptr);
        DataFolder::UseDefault();
        fs::remove_all(_dir);
    }
    /// The audio system, writing to out.wav, with the music off unless asked for.
    AudioSystem& StartAudio(bool music = false) {
        // The music choice goes through the stored setting and not through the options, so it must
        // be written before the subsystem is added.
        StoredSettings::Shared().SetInt(AudioSystem::MusicKey, music ? 1 : 0);
        AudioSystem::Options options;
        options.headless = true;
        options.audioOut = (_dir / "out.wav").string();
        AudioSystem& audio = _runtime->AddSubsystem<AudioSystem>(options);
        // This is an EXPECT because an ASSERT returns without a value, which a function returning
        // a reference cannot do.
        EXPECT_TRUE(audio.IsOpen());
        return audio;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _runtime->Tick(1.0f / 60.0f);
    }
    // Destroys the runtime before reading, so that the recording is complete. References from
    // StartAudio are dead afterwards and Frames must not be called again.
    WavData Finish() {
        _runtime.reset();
        WavData wav;
        std::string error;
        EXPECT_TRUE(ReadWav((_dir / "out.wav").string(), wav, error)) << error;
        return wav;
    }

    fs::path _dir;
    std::unique_ptr<ContentLibrary> _library;
    std::unique_ptr<Runtime> _runtime;
};

TEST_F(GameSoundsTest, EveryCueAndLevelEventNamesSoundsAndMusicThatLoad) {
    // The capture begins before the audio system starts, so errors logged while sounds and tables
    // load are counted by the last check too.
    LogCapture log;
    AudioSystem& audio = StartAudio();
    const SoundCueTable* table = GameSounds::Table();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->Faults().empty());
    // An empty table would let the loop below pass without having checked a single sound.
    ASSERT_FALSE(table->cues.empty());
    for (const game::SoundCue& cue : table->cues)
        for (const game::SoundCueLevel& level : cue.levels)
            EXPECT_TRUE(audio.Has(level.sound)) << cue.cue << " -> " << level.sound;
    for (const game::LevelEventSound& e : table->levelEvents) {
        // An event may name no music; there is then no loop to load.
        if (e.music.empty()) continue;
        Asset<MusicLoop> loop = _library->LoadAsset<MusicLoop>("sounds/music/" + e.music + ".json");
        ASSERT_TRUE(loop) << e.event << " -> " << e.music;
        EXPECT_TRUE(loop->Faults().empty()) << e.music;
        EXPECT_GT(loop->Steps(), 0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameSoundsTest, BlowsArePickedBySpeedAndUnknownCuesAreSaidOnce) {
    const SoundCueTable* table = GameSounds::Table();
    ASSERT_NE(table, nullptr);
    // The speeds sit on both sides of each limit: 5.9 is still HitSoft and 6 is already HitMedium,
    // so a level begins at its own speed. The last level has no upper end in this range: 90 picks
    // HitHard just as 14 does.
    const std::pair<float, const char*> hits[] = {{0, "HitSoft"},       {5.9f, "HitSoft"}, {6, "HitMedium"},
                                                  {13.9f, "HitMedium"}, {14, "HitHard"},   {90, "HitHard"}};
    for (const auto& [speed, sound] : hits) {
        const game::SoundCueLevel* picked = table->Pick("EnemyHit", speed);
        ASSERT_NE(picked, nullptr) << speed;
        EXPECT_EQ(picked->sound, sound) << speed;
    }
    EXPECT_EQ(table->Pick("NoSuchCue", 1), nullptr);

    LogCapture log;
    // With the audio system running, the false results below are about the unknown name and not
    // about missing audio.
    StartAudio();
    EXPECT_FALSE(GameSounds::Play("NoSuchCue"));
    EXPECT_FALSE(GameSounds::Play("NoSuchCue"));
    int warnings = 0;
    for (const LogEntry& e : log.Entries())
        if (e.message.find("NoSuchCue") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// Makes 300 Play calls between two ticks, six cues fifty times over, then checks how many sounds
// were started and how loud their mix became.
TEST_F(GameSoundsTest, FiftyBlowsOfEachKindInOneStepStayUnderClipping) {
    EventLog::Capture events;
    StartAudio();
    Frames(3);
    for (int i = 0; i < 50; ++i) {
        // The positions run from x = -5 to x = 4 and repeat every ten blows, so five blows of each
        // kind fall on the same spot.
        const Vector3 at(static_cast<float>(i % 10) - 5.0f, 0, 0);
        GameSounds::Play("EnemyHit", at, 20);
        GameSounds::Play("KillingBlow", at);
        GameSounds::Play("HeroHit", at);
        GameSounds::Play("CageHit", at, 10);
        GameSounds::Play("Goo", at);
        GameSounds::Play("Effect.BombExplosion", at);
    }
    // Counted before the next tick, so these are the sounds the burst itself started. Fifty calls
    // per cue may leave at most three starts under one sound name.
    std::map<std::string, int> started;
    for (const EventEntry* e : events.All("Sound"))
        ++started[std::get<std::string>(*e->Find("name"))];
    EXPECT_GE(started.size(), 4u) << "most of them are heard";
    for (const auto& [name, count] : started)
        EXPECT_LE(count, 3) << name;
    // One second of ticks lets the started sounds play into the recording before it is closed.
    Frames(60);
    const WavData wav = Finish();
    int peak = 0;
    // Samples are widened to int before the sign is dropped, because -32768 has no positive
    // counterpart in 16 bits. It becomes 32768 here and fails the check below.
    for (int16_t s : wav.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // 32767 is the largest 16-bit sample, so a peak that reaches it counts as clipped. The lower
    // limit, half of that, keeps a silent or far too quiet recording from passing.
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 0.5 * 32767);
}

TEST_F(GameSoundsTest, WithoutAnAudioSystemNothingPlays) {
    EventLog::Capture events;
    EXPECT_FALSE(GameSounds::Play("EnemyHit", Vector3(0), 20));
    GameSounds::LevelEvent("LevelWin");
    // A sound that was merely put off to a later tick would show up in these two frames.
    Frames(2);
    EXPECT_EQ(events.Count("Sound"), 0);
}

TEST_F(GameSoundsTest, LevelEventsChangeTheMusicAndPlayTheStings) {
    EventLog::Capture events;
    AudioSystem& audio = StartAudio(/*music=*/true);
    GameSounds::LevelEvent("LevelLoaded");
    EXPECT_EQ(audio.MusicName(), "MenuLoop");
    GameSounds::LevelEvent("LevelStarted");
    EXPECT_EQ(audio.MusicName(), "PlayLoop");
    GameSounds::LevelEvent("PauseOn");  // the pause panel opens; the music goes on
    EXPECT_EQ(audio.MusicName(), "PlayLoop");
    GameSounds::LevelEvent("LevelRestarted");  // not in the table: nothing changes
    EXPECT_EQ(audio.MusicName(), "PlayLoop");
    GameSounds::LevelEvent("LevelWin");
    // Winning stops the music altogether, so no name is left.
    EXPECT_EQ(audio.MusicName(), "");
    const auto sounds = events.All("Sound");
    // Exactly two sounds, in this order: PanelShow from PauseOn and WinSting from LevelWin. The
    // other events must have started none.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*sounds[0]->Find("name")), "PanelShow");
    EXPECT_EQ(std::get<std::string>(*sounds[1]->Find("name")), "WinSting");
}

// Adds a hand-built switch to the sound fixture, so a toggle can be tested without loading an
// interface template.
class SoundToggleTest : public GameSoundsTest {
protected:
    struct Switch {
        game::SoundToggleButton* toggle;
        Button* button;
        Image* image;
    };
    Switch Make(game::SoundToggleKind kind) {
        GameObject* go = GameObject::Create("Switch");
        // The object stays inactive while its components are added and their fields filled in, so
        // the toggle does not begin work without its image, button and sprites.
        go->SetActive(false);
        Switch s{nullptr, go->AddComponent<Button>(), go->AddComponent<Image>()};
        s.toggle = go->AddComponent<game::SoundToggleButton>();
        support::SetField(s.toggle, "_kind", kind);
        support::SetField(s.toggle, "_image", Ref<Image>(s.image));
        support::SetField(s.toggle, "_button", Ref<Button>(s.button));
        support::SetField(s.toggle, "_on", _on);
        support::SetField(s.toggle, "_off", _off);
        go->SetActive(true);
        Frames(1);  // Start
        return s;
    }
    // Two blank sprites are enough, since the tests compare which sprite is shown by pointer and
    // never look at a picture.
    Asset<Sprite> _on{std::make_shared<Sprite>()};
    Asset<Sprite> _off{std::make_shared<Sprite>()};
};

TEST_F(SoundToggleTest, EachPressFlipsTheChoiceItsPictureAndTheStoredSetting) {
    for (const auto kind : {game::SoundToggleKind::Sound, game::SoundToggleKind::Music}) {
        const char* key =
            kind == game::SoundToggleKind::Sound ? AudioSystem::SoundKey : AudioSystem::MusicKey;
        // The reset has to be a step of its own: assigning make_unique directly would build the
        // new runtime while the old one still exists.
        _runtime.reset();  // one runtime at a time
        _runtime = std::make_unique<Runtime>();
        _runtime->CreateScene("sound test");
        AudioSystem& audio = StartAudio(/*music=*/true);
        Switch s = Make(kind);
        auto on = [&] { return kind == game::SoundToggleKind::Sound ? audio.SoundOn() : audio.MusicOn(); };
        EXPECT_TRUE(on());
        EXPECT_EQ(s.image->GetSprite().Get(), _on.Get());
        s.button->OnClick.Invoke();
        EXPECT_FALSE(on()) << key;
        EXPECT_EQ(s.image->GetSprite().Get(), _off.Get());
        // A fresh StoredSettings reads the file itself, so a change kept only in the shared copy
        // in memory would not pass. The default of -1 tells a missing key from a stored 0.
        StoredSettings file(DataFolder::File(StoredSettings::FileName));
        EXPECT_EQ(file.GetInt(key, -1), 0) << "written at once";
        s.button->OnClick.Invoke();
        EXPECT_TRUE(on());
        EXPECT_EQ(s.image->GetSprite().Get(), _on.Get());
        EXPECT_EQ(StoredSettings(DataFolder::File(StoredSettings::FileName)).GetInt(key, -1), 1);
    }
}

TEST_F(SoundToggleTest, WithoutAnAudioSystemTheSwitchKeepsTheStoredChoice) {
    // Stored before the switch is made, because its first picture has to come from this value.
    StoredSettings::Shared().SetInt(AudioSystem::SoundKey, 0);
    Switch s = Make(game::SoundToggleKind::Sound);
    EXPECT_FALSE(s.toggle->IsOn());
    EXPECT_EQ(s.image->GetSprite().Get(), _off.Get()) << "shows the stored choice from the start";
    s.toggle->Toggle();
    EXPECT_TRUE(s.toggle->IsOn());
    EXPECT_EQ(StoredSettings(DataFolder::File(StoredSettings::FileName)).GetInt(AudioSystem::SoundKey, -1),
              1);
}

TEST_F(SoundToggleTest, TheLevelScreensTogglesFlipSoundAndMusicApartThroughTheirButtons) {
    AudioSystem& audio = StartAudio(/*music=*/true);
    Prefab prefab = _library->LoadPrefab("templates/interface/LevelInterface.json");
    ASSERT_TRUE(prefab);
    GameObject* root = Instantiate(prefab);
    ASSERT_NE(root, nullptr);
    Frames(1);
    std::map<game::SoundToggleKind, game::SoundToggleButton*> toggles;
    for (game::SoundToggleButton* t : root->GetComponentsInChildren<game::SoundToggleButton>(true))
        toggles[t->Kind()] = t;
    // The map is keyed by kind, so two entries mean both kinds are present. Without this stop,
    // looking up a missing kind below would insert a null pointer and press it.
    ASSERT_EQ(toggles.size(), 2u);
    // The game's button runs the toggle's action, as a click would.
    auto press = [](game::SoundToggleButton* t) {
        game::CustomButton* button = t->GetComponent<game::CustomButton>();
        // A failed ASSERT leaves only this lambda; the test goes on with its later checks.
        ASSERT_NE(button, nullptr);
        button->Actions().Invoke();
    };
    press(toggles[game::SoundToggleKind::Music]);
    EXPECT_FALSE(audio.MusicOn());
    EXPECT_TRUE(audio.SoundOn()) << "each toggle has its own choice";
    press(toggles[game::SoundToggleKind::Sound]);
    EXPECT_FALSE(audio.SoundOn());
    press(toggles[game::SoundToggleKind::Music]);
    EXPECT_TRUE(audio.MusicOn());
    StoredSettings file(DataFolder::File(StoredSettings::FileName));
    // The presses leave sound off and music on. As the two values differ, swapped keys would be
    // noticed.
    EXPECT_EQ(file.GetInt(AudioSystem::SoundKey, -1), 0);
    EXPECT_EQ(file.GetInt(AudioSystem::MusicKey, -1), 1);
}

}  // namespace
