// Every test runs with a data folder of its own, so no test reads or writes a player's real saves
// and tests run side by side (ctest -j) never share a save file. A fixture that picks its own folder
// still can: its SetUp runs after this.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/DataFolder.h"

namespace {

class PrivateDataFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;  // the test then meets the default, as a player would
        _folder = pattern;
        // The environment too, so the game started as a child process by a test stays inside it.
        ::setenv("XDG_DATA_HOME", _folder.c_str(), 1);
        engine::DataFolder::UseDefault();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (_folder.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
        _folder.clear();
    }

private:
    std::string _folder;
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateDataFolder);
    return true;
}();

}  // namespace
