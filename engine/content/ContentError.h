#pragma once
// One fault found in a content or save file, as every reader reports it.
#include <string>

namespace engine {

/// One fault in a content or save file: which file, where in it (a JSON path), and what is wrong.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;
    /// "file: path: message"
    std::string ToString() const {
        return file + ": " + (path.empty() ? std::string("(root)") : path) + ": " + message;
    }
    bool operator==(const ContentError&) const = default;
};

}  // namespace engine
