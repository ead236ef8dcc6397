/*
 * Gives each storage test its own directory and points the data folder into it; teardown resets
 * that choice and any write faults, which are process-wide and would reach the next test.
 */
#pragma once
// A fresh folder per test, removed afterwards, plus small file helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/AtomicWrite.h"
#include "engine/storage/DataFolder.h"

namespace storage_test {

// A file that cannot be opened reads as an empty string.
inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-storage-XXXXXX").string();
        // mkdtemp replaces the six X's in the string itself, so pattern must be writable and holds
        // the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root / "data");
    }
    void TearDown() override {
        engine::AtomicWriteFaults::Clear();
        engine::DataFolder::UseDefault();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace storage_test
