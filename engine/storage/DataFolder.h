#pragma once
// The persistent data folder: where save files and stored settings live. Per user by default
// ($XDG_DATA_HOME/ragline, else $HOME/.local/share/ragline); the app's --data-dir overrides it.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Thrown by DataFolder::Path() when the folder does not exist and cannot be created.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolder {
public:
    /// Uses `path` from now on (made absolute against the current folder). Created on first use.
    static void Set(const std::filesystem::path& path);
    /// Back to the per-user default.
    static void UseDefault();
    /// The per-user default, from the environment as it is now; empty when neither variable is set.
    static std::filesystem::path Default();

    /// Creates the folder if needed. Returns an empty string on success, else a message naming the
    /// folder and the reason.
    static std::string Ensure();
    /// The folder, created on first use; throws DataFolderError with Ensure's message when that fails.
    static const std::filesystem::path& Path();
    /// The folder joined with `fileName`; an absolute `fileName` is returned unchanged.
    static std::filesystem::path File(std::string_view fileName);

    /// Changes whenever the folder is set, so holders of paths inside it know to look again.
    static uint64_t Generation();
};

}  // namespace engine
