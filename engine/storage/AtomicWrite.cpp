// The write-then-rename sequence: clears any old temporary (or link planted in its name), writes all bytes
// through short writes and signals, syncs, closes, renames and syncs the folder; each stage can be made to
// fail by a test hook so every failure path is exercised.
#include "engine/storage/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {

namespace {

std::function<int(WriteStage)>& Fault() {
    static std::function<int(WriteStage)> fault;
    return fault;
}

int InjectedError(WriteStage stage) {
    auto& fault = Fault();
    // With no hook set this is 0, which callers read as carry on.
    return fault ? fault(stage) : 0;
}

// Writes all of `bytes`, resuming after short writes and signals.
int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        // If 4096 of 10000 bytes were taken, the next round writes the remaining 5904 from where
        // this one stopped.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// Makes the rename itself durable. Best effort: the new content is already in place either way.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name such as "save.dat" has an empty parent path; its folder is the current one.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

const char* WriteStageName(WriteStage stage) {
    switch (stage) {
        case WriteStage::None:
            return "none";
        case WriteStage::OpenTemp:
            return "create the temporary file";
        case WriteStage::Write:
            return "write";
        case WriteStage::Sync:
            return "flush to disk";
        case WriteStage::Close:
            return "close";
        case WriteStage::Rename:
            return "replace the file";
    }
    return "?";
}

std::filesystem::path AtomicWriteTempPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

void AtomicWriteFaults::Set(std::function<int(WriteStage)> fault) {
    Fault() = std::move(fault);
}

void AtomicWriteFaults::Clear() {
    Fault() = nullptr;
}

WriteResult AtomicWrite(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = AtomicWriteTempPath(path);
    WriteResult result;
    int fd = -1;
    bool tempCreated = false;

    // The error is passed in by value, so the close and unlink here cannot overwrite the errno
    // being reported.
    auto fail = [&](WriteStage stage, int error) {
        if (fd >= 0) ::close(fd);
        if (tempCreated) ::unlink(temp.c_str());
        result.failedStage = stage;
        result.error = error;
        result.message = fmt::format("Could not save \"{}\": {} failed: {}", path.string(),
                                     WriteStageName(stage), std::strerror(error));
        return result;
    };

    if (int e = InjectedError(WriteStage::OpenTemp)) return fail(WriteStage::OpenTemp, e);
    // A temporary left by a crash (or anything planted under its name, such as a link) goes first, so
    // the new file is always our own fresh one.
    ::unlink(temp.c_str());
    // O_EXCL makes the open fail if something has taken the name again since the unlink.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return fail(WriteStage::OpenTemp, errno);
    tempCreated = true;

    if (int e = InjectedError(WriteStage::Write)) {
        // Leaves a partial temporary for `fail` to remove: of 101 bytes, 50 are written. This
        // write's own result is ignored because the injected error is the one reported.
        WriteAll(fd, bytes.data(), bytes.size() / 2);
        return fail(WriteStage::Write, e);
    }
    if (int e = WriteAll(fd, bytes.data(), bytes.size())) return fail(WriteStage::Write, e);

    if (int e = InjectedError(WriteStage::Sync)) return fail(WriteStage::Sync, e);
    // Must come before the rename; otherwise a power cut could leave the target's name on content
    // that never reached the disk.
    if (::fsync(fd) != 0) return fail(WriteStage::Sync, errno);

    if (int e = InjectedError(WriteStage::Close)) return fail(WriteStage::Close, e);
    int closed = ::close(fd);
    // Reset before the result is checked, so `fail` does not close the descriptor a second time;
    // its number may already belong to another file.
    fd = -1;
    if (closed != 0) return fail(WriteStage::Close, errno);

    if (int e = InjectedError(WriteStage::Rename)) return fail(WriteStage::Rename, e);
    // Until this succeeds the target still holds its old content, so every earlier failure only
    // has the temporary to clean up.
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(WriteStage::Rename, errno);

    SyncFolder(path.parent_path());
    return result;
}

}  // namespace engine
