/*
 * Checks that AtomicWrite either replaces a file whole or leaves the old one as it was. The
 * content goes to a temporary beside the target, which is then renamed over it. AtomicWriteFaults
 * holds a process-wide hook that is asked at each stage: a returned errno value makes that stage
 * fail, and 0 lets it go on. Tests use the hook to fail a stage or to end a child process inside
 * one, and it must be cleared before later writes.
 */
#include "engine/storage/AtomicWrite.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "TempFolder.h"

using engine::AtomicWrite;
using engine::AtomicWriteFaults;
using engine::AtomicWriteTempPath;
using engine::WriteStage;
using storage_test::ReadText;
using storage_test::WriteText;

namespace {

class AtomicWriteTest : public storage_test::TempFolderTest {};

TEST_F(AtomicWriteTest, CreatesThenReplacesWholeContentAndLeavesNoTemporary) {
    const auto file = Root() / "record.json";
    ASSERT_TRUE(AtomicWrite(file, "first version, rather long"));
    EXPECT_EQ(ReadText(file), "first version, rather long");

    // A shorter second write must not keep the tail of the first.
    engine::WriteResult r = AtomicWrite(file, "second");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.failedStage, WriteStage::None);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(ReadText(file), "second");
    EXPECT_FALSE(std::filesystem::exists(AtomicWriteTempPath(file)));

    // Empty content is a real value: the result is a file of zero bytes, not a missing file or an
    // error.
    ASSERT_TRUE(AtomicWrite(file, ""));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST_F(AtomicWriteTest, TemporaryLivesBesideTheTarget) {
    const auto file = Root() / "sub" / "Quest Data.json";
    // A rename replaces a file in one step only within one file system, so the temporary must be
    // in the target's own folder. Only paths are computed here, so sub need not exist.
    EXPECT_EQ(AtomicWriteTempPath(file).parent_path(), file.parent_path());
    EXPECT_NE(AtomicWriteTempPath(file), file);
}

// Every stage, with and without a previous file: the failure is reported at that stage with the
// injected reason, the previous content (or absence) survives, and no temporary is left.
TEST_F(AtomicWriteTest, FailureAtEachStageKeepsThePreviousFile) {
    // Listed in the order they run; the count check below needs their enum values to go from 1 for
    // OpenTemp to 5 for Rename.
    const WriteStage stages[] = {WriteStage::OpenTemp, WriteStage::Write, WriteStage::Sync, WriteStage::Close,
                                 WriteStage::Rename};
    const std::string newContent(4096, 'n');
    for (bool hadFile : {true, false}) {
        for (WriteStage failing : stages) {
            SCOPED_TRACE(std::string(engine::WriteStageName(failing)) +
                         (hadFile ? ", old file" : ", no file"));
            const auto file = Root() / "Progress.json";
            std::filesystem::remove(file);
            if (hadFile) WriteText(file, "{\"old\": true}");

            std::vector<WriteStage> seen;
            AtomicWriteFaults::Set([&](WriteStage s) {
                seen.push_back(s);
                return s == failing ? ENOSPC : 0;
            });
            engine::WriteResult r = AtomicWrite(file, newContent);
            // Cleared right after the write, since the hook refers to locals of this loop and must
            // not outlast them.
            AtomicWriteFaults::Clear();

            EXPECT_FALSE(r.Ok());
            EXPECT_FALSE(static_cast<bool>(r));
            EXPECT_EQ(r.failedStage, failing);
            EXPECT_EQ(r.error, ENOSPC);
            EXPECT_NE(r.message.find(file.string()), std::string::npos) << r.message;
            EXPECT_NE(r.message.find(engine::WriteStageName(failing)), std::string::npos) << r.message;
            EXPECT_NE(r.message.find(std::strerror(ENOSPC)), std::string::npos) << r.message;
            // The stages ran in order and stopped at the failing one.
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.back(), failing);
            // A failure at Sync, the third stage, should have asked the hook three times: for
            // OpenTemp, Write and Sync.
            EXPECT_EQ(seen.size(), static_cast<size_t>(failing));

            if (hadFile)
                EXPECT_EQ(ReadText(file), "{\"old\": true}");
            else
                EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_FALSE(std::filesystem::exists(AtomicWriteTempPath(file)));
            // Counts the entries of the folder, {} being the end iterator. The data folder chosen
            // by the fixture does not add to the count, as it is created only on first use.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Root()), {}), hadFile ? 1 : 0)
                << "only the target may remain";
        }
    }
}

TEST_F(AtomicWriteTest, RealSystemFailuresAreReportedNotHidden) {
    // No such folder: the temporary cannot be created.
    engine::WriteResult missing = AtomicWrite(Root() / "absent" / "x.json", "data");
    EXPECT_EQ(missing.failedStage, WriteStage::OpenTemp);
    EXPECT_EQ(missing.error, ENOENT);

    // The target is a folder: everything is written, the rename is refused, the folder stays.
    const auto folder = Root() / "taken";
    std::filesystem::create_directory(folder);
    WriteText(folder / "inside.txt", "keep");
    engine::WriteResult onFolder = AtomicWrite(folder, "data");
    EXPECT_EQ(onFolder.failedStage, WriteStage::Rename);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ReadText(folder / "inside.txt"), "keep");
    EXPECT_FALSE(std::filesystem::exists(AtomicWriteTempPath(folder)));
}

// A process killed between writing and renaming (power cut, the phone killing the app) leaves the
// previous file whole; the next write takes over the stale temporary.
TEST_F(AtomicWriteTest, ProcessKilledMidSaveLeavesPreviousFileAndNextSaveRecovers) {
    for (WriteStage killedAt : {WriteStage::Write, WriteStage::Sync, WriteStage::Rename}) {
        SCOPED_TRACE(engine::WriteStageName(killedAt));
        const auto file = Root() / "Daily Bonus.json";
        WriteText(file, "previous");
        // The child gets its own copy of the process, so the fault set there does not reach the
        // parent's later write.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            AtomicWriteFaults::Set([killedAt](WriteStage s) {
                // _exit runs no destructors or exit handlers, so the temporary stays as it would
                // after a kill. The code 7 tells this end from the normal 0.
                if (s == killedAt) ::_exit(7);
                return 0;
            });
            AtomicWrite(file, std::string(100000, 'x'));
            ::_exit(0);  // not reached when the kill happened
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 7) << "the child should have died inside the write";

        EXPECT_EQ(ReadText(file), "previous");
        EXPECT_TRUE(std::filesystem::exists(AtomicWriteTempPath(file))) << "a killed process cannot tidy up";
        ASSERT_TRUE(AtomicWrite(file, "next"));
        EXPECT_EQ(ReadText(file), "next");
        EXPECT_FALSE(std::filesystem::exists(AtomicWriteTempPath(file)));
    }
}

TEST_F(AtomicWriteTest, LinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
    const auto file = Root() / "Progress.json";
    const auto victim = Root() / "victim.txt";
    WriteText(victim, "untouched");
    // If the write followed this link, victim.txt would receive the new text; if the link were
    // renamed into place, the target would itself be a link. The checks below rule out both.
    std::filesystem::create_symlink(victim, AtomicWriteTempPath(file));

    ASSERT_TRUE(AtomicWrite(file, "saved"));
    EXPECT_EQ(ReadText(file), "saved");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadText(victim), "untouched");
}

}  // namespace
