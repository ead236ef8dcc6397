#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary file in
// the target's folder, are flushed to the device, and the temporary replaces the target by rename.
// A crash or a full disk at any point leaves either the previous file or the new one, never a mix.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The steps of an atomic write, in the order they run.
enum class WriteStage { None, OpenTemp, Write, Sync, Close, Rename };

/// Readable name of a stage ("open temp", "write", ...), for messages.
const char* WriteStageName(WriteStage stage);

/// What an atomic write did: success, or the stage that failed with the system's reason.
struct WriteResult {
    /// The stage that failed; None on success.
    WriteStage failedStage = WriteStage::None;
    /// The errno of the failure (0 on success).
    int error = 0;
    /// A sentence naming the file, the stage and the reason; empty on success.
    std::string message;

    /// Whether the new content is in place.
    bool Ok() const { return failedStage == WriteStage::None; }
    explicit operator bool() const { return Ok(); }
};

/// Replaces the whole content of `path` by `bytes`. On failure the previous file is untouched and
/// no temporary file is left. Main thread only (one temporary name per target).
WriteResult AtomicWrite(const std::filesystem::path& path, std::string_view bytes);

/// The temporary file name AtomicWrite uses for `path` (same folder, so the rename stays atomic).
std::filesystem::path AtomicWriteTempPath(const std::filesystem::path& path);

/// Test seam: makes chosen stages of AtomicWrite fail as if the system had refused them.
class AtomicWriteFaults {
public:
    /// `fault(stage)` runs before each stage; a non-zero return is used as the errno of that stage's
    /// failure. A Write fault writes half of the bytes first, as a disk that fills up mid-write does.
    static void Set(std::function<int(WriteStage)> fault);
    /// Back to the real system calls.
    static void Clear();
};

}  // namespace engine
