/*
 * Checks that whole-number settings survive in a JSON file in the data folder, and that a damaged
 * file or a failed write costs neither a crash nor the old contents. Most tests write through one
 * StoredSettings and read through a fresh one, so the value must have travelled through the file
 * and not through memory. An instance loads the file on first use and, unless auto-save is off,
 * writes it on every change. The data folder and the write-fault hook are shared state, so tests
 * set them before the calls that depend on them.
 */
#include "engine/storage/StoredSettings.h"

#include <cerrno>
#include <climits>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/core/Log.h"

using engine::DataFolder;
using engine::LogCapture;
using engine::LogLevel;
using engine::StoredSettings;
using storage_test::ReadText;
using storage_test::WriteText;

namespace {

class StoredSettingsTest : public storage_test::TempFolderTest {
protected:
    // The place where a default-constructed StoredSettings keeps its file; tests use it to plant
    // or inspect the raw text.
    std::filesystem::path SettingsFile() const { return Root() / "data" / StoredSettings::FileName; }
};

TEST_F(StoredSettingsTest, ValuesSurviveIntoANewInstance) {
    {
        StoredSettings s;
        EXPECT_FALSE(s.HasKey("CurrentLevel"));
        EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1);
        s.SetInt("CurrentLevel", 17);
        s.SetInt("BossCompleted", 3);
        // Both ends of the int range must come back unchanged, without wrapping or passing through
        // a rounded number.
        s.SetInt("Lowest", INT_MIN);
        s.SetInt("Highest", INT_MAX);
        s.SetInt("CurrentLevel", 18);  // replaced, not added twice
    }
    StoredSettings again;
    EXPECT_EQ(again.GetInt("CurrentLevel", 1), 18);
    EXPECT_EQ(again.GetInt("BossCompleted"), 3);
    EXPECT_EQ(again.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(again.GetInt("Highest"), INT_MAX);
    EXPECT_TRUE(again.HasKey("BossCompleted"));
    EXPECT_FALSE(again.LoadedDamagedFile());

    // One JSON object of whole numbers, in the data folder.
    const auto json = nlohmann::json::parse(ReadText(SettingsFile()));
    // Comparing the whole object also catches any extra key; the order of keys does not matter.
    EXPECT_EQ(json,
              (nlohmann::json{
                  {"CurrentLevel", 18}, {"BossCompleted", 3}, {"Lowest", INT_MIN}, {"Highest", INT_MAX}}));
}

TEST_F(StoredSettingsTest, DeletionsSurviveIntoANewInstance) {
    {
        StoredSettings s;
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetInt("c", 3);
        s.DeleteKey("b");
        // Deleting a key that does not exist must leave the others as they are.
        s.DeleteKey("never-set");
    }
    {
        StoredSettings s;
        EXPECT_EQ(s.GetInt("a"), 1);
        EXPECT_FALSE(s.HasKey("b"));
        EXPECT_EQ(s.GetInt("b", -5), -5);
        EXPECT_EQ(s.GetInt("c"), 3);
        s.DeleteAll();
        EXPECT_FALSE(s.HasKey("a"));
    }
    StoredSettings s;
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("c"));
}

TEST_F(StoredSettingsTest, WithoutAutoSaveNothingReachesTheFileUntilSave) {
    StoredSettings writer;
    writer.SetAutoSave(false);
    writer.SetInt("CurrentLevel", 4);
    EXPECT_EQ(writer.GetInt("CurrentLevel"), 4);
    // The temporary instance reads the file afresh and so shows what is on disk, while `writer`
    // answers from memory.
    EXPECT_FALSE(StoredSettings().HasKey("CurrentLevel"));
    ASSERT_TRUE(writer.Save());
    EXPECT_EQ(StoredSettings().GetInt("CurrentLevel"), 4);
}

TEST_F(StoredSettingsTest, FileIsReadOnFirstUseNotAtConstruction) {
    // Created before the file exists, so the 9 below can only come from a read made by GetInt.
    StoredSettings s;
    std::filesystem::create_directories(SettingsFile().parent_path());
    WriteText(SettingsFile(), R"({"CurrentLevel": 9})");
    EXPECT_EQ(s.GetInt("CurrentLevel"), 9);
}

// Damaged files: a warning, empty settings, no crash, and the file is left alone until something
// is saved; then it is moved aside rather than lost.
TEST_F(StoredSettingsTest, DamagedFileGivesEmptySettingsAndIsKeptAside) {
    // In turn: an object cut short, an array, an empty file, a bare string, bytes that are not
    // JSON, and a number too large for a double.
    const char* damaged[] = {"{\"CurrentLevel\": 3", "[1, 2, 3]", "", "\"CurrentLevel\"", "\x01\xff garbage",
                             "{\"CurrentLevel\": 1e400}"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::filesystem::create_directories(SettingsFile().parent_path());
        WriteText(SettingsFile(), text);
        // Removes the copy set aside in the previous round, so the one checked below must come
        // from this round.
        std::filesystem::remove(Root() / "data" / (std::string(StoredSettings::FileName) + ".damaged"));

        LogCapture log;
        StoredSettings s;
        EXPECT_FALSE(s.HasKey("CurrentLevel"));
        EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1);
        EXPECT_TRUE(s.LoadedDamagedFile());
        EXPECT_TRUE(log.Contains("damaged", LogLevel::Warning));
        EXPECT_EQ(ReadText(SettingsFile()), text) << "reading must not rewrite the file";

        // The first save moves the damaged text to the suffixed name and writes a new file, which
        // later instances load without complaint.
        s.SetInt("CurrentLevel", 2);
        const auto aside =
            Root() / "data" / (std::string(StoredSettings::FileName) + StoredSettings::DamagedSuffix);
        EXPECT_EQ(ReadText(aside), text);
        EXPECT_EQ(StoredSettings().GetInt("CurrentLevel"), 2);
        EXPECT_FALSE(StoredSettings().LoadedDamagedFile());
    }
}

TEST_F(StoredSettingsTest, EntriesThatAreNotWholeNumbersAreDroppedOthersKept) {
    std::filesystem::create_directories(SettingsFile().parent_path());
    // "big" is 2^32 and would become 0 if cut to 32 bits; "tiny" is one below INT_MIN and would
    // wrap to INT_MAX. "edge" is INT_MIN itself and must stay.
    WriteText(
        SettingsFile(),
        R"({"good": 5, "text": "7", "fraction": 1.5, "big": 4294967296, "tiny": -2147483649, "flag": true,
                  "list": [1], "edge": -2147483648})");
    LogCapture log;
    StoredSettings s;
    EXPECT_EQ(s.GetInt("good"), 5);
    EXPECT_EQ(s.GetInt("edge"), INT_MIN);
    for (const char* key : {"text", "fraction", "big", "tiny", "flag", "list"}) {
        EXPECT_FALSE(s.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(std::string("\"") + key + "\"", LogLevel::Warning)) << key;
    }
    // One dropped entry is enough to mark the file as damaged, even though the good entries were
    // kept.
    EXPECT_TRUE(s.LoadedDamagedFile());
}

TEST_F(StoredSettingsTest, FailedSaveKeepsOldFileAndValueAndRetries) {
    StoredSettings s;
    s.SetInt("CurrentLevel", 1);
    const std::string before = ReadText(SettingsFile());

    // The hook returns the errno to fail with, or 0 to let a stage pass. Only the rename fails,
    // the step that would replace the old file.
    engine::AtomicWriteFaults::Set(
        [](engine::WriteStage st) { return st == engine::WriteStage::Rename ? EIO : 0; });
    {
        LogCapture log;
        s.SetInt("CurrentLevel", 2);
        EXPECT_TRUE(log.Contains("not saved", LogLevel::Warning));
        EXPECT_FALSE(s.Save());
    }
    EXPECT_EQ(ReadText(SettingsFile()), before);
    EXPECT_EQ(s.GetInt("CurrentLevel"), 2);

    engine::AtomicWriteFaults::Clear();
    // No SetInt comes before this retry, so the 2 must have been kept in memory since the failed
    // save.
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(StoredSettings().GetInt("CurrentLevel"), 2);
}

TEST_F(StoredSettingsTest, UnusableDataFolderWarnsInsteadOfCrashing) {
    // "blocker" is a regular file, so no folder can be created beneath it.
    WriteText(Root() / "blocker", "x");
    DataFolder::Set(Root() / "blocker" / "data");
    LogCapture log;
    StoredSettings s;
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1);
    s.SetInt("CurrentLevel", 5);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.GetInt("CurrentLevel"), 5) << "kept in memory for the rest of the run";
    EXPECT_GE(log.Count(LogLevel::Warning), 2);
}

TEST_F(StoredSettingsTest, SharedSettingsFollowTheDataFolder) {
    StoredSettings& shared = StoredSettings::Shared();
    DataFolder::Set(Root() / "one");
    shared.SetInt("CurrentLevel", 11);
    DataFolder::Set(Root() / "two");
    // The same instance must forget the 11 once the folder changes, and read it back from the
    // first file when the folder returns.
    EXPECT_FALSE(shared.HasKey("CurrentLevel"));
    shared.SetInt("CurrentLevel", 22);
    DataFolder::Set(Root() / "one");
    EXPECT_EQ(shared.GetInt("CurrentLevel"), 11);
    // The explicit path reads the second file while the data folder still points to the first,
    // proving that the two were written separately.
    EXPECT_EQ(StoredSettings(Root() / "two" / StoredSettings::FileName).GetInt("CurrentLevel"), 22);
}

}  // namespace
