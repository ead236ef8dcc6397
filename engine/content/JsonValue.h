#pragma once
// Reflected values <-> JSON. Internal to engine/content: it pulls in nlohmann/json, so only the
// content sources include it. Plain records (JsonCodec) and content files (ContentLibrary) share
// these rules, so a value reads the same in a save file and in a scene.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "engine/content/Reflection.h"

namespace engine::detail {

using Json = nlohmann::ordered_json;

/// What reading needs beyond the value itself: where faults go, and how references, assets and
/// templates are found (a plain record has none of them).
struct ReadContext {
    std::string file;
    std::vector<ContentError>* errors = nullptr;
    bool strict = false;  // unknown keys are faults
    bool ok = true;
    /// `{"ref": ...}` or null into a reference field; false with a message when it cannot be resolved.
    std::function<bool(const Json& value, const FieldType& type, void* field, std::string& error)> resolveRef;
    /// `{"asset": "path"}` into an asset field.
    std::function<bool(const std::string& path, const FieldType& type, void* field, std::string& error)>
        loadAsset;
    /// `{"template": "path"}` into a prefab field; `at` is where the value is written.
    std::function<bool(const std::string& path, void* field, const std::string& at, std::string& error)>
        loadPrefab;

    void Fault(const std::string& path, std::string message) {
        ok = false;
        if (errors) errors->push_back({file, path, std::move(message)});
    }
};

/// The JSON kind of a value, for messages ("a number", "a string", ...).
std::string JsonKindName(const Json& j);

/// Reads one value of `type` into `dst`. Faults go to the context; the value keeps what it had.
void ReadValue(const Json& j, const FieldType& type, void* dst, const std::string& path, ReadContext& ctx);

/// Reads the keys of `obj` into the fields of `type`; keys in `reserved` are skipped (they belong
/// to the file format: "type", "id", ...). Runs the type's value checks afterwards.
void ReadFields(const Json& obj, const TypeInfo& type, void* dst, const std::string& path, ReadContext& ctx,
                const std::vector<std::string>& reserved = {});

/// Runs the type's value checks on a loaded object, reporting at `path`.
void RunValidators(const TypeInfo& type, const void* object, const std::string& path, ReadContext& ctx);

struct WriteOptions {
    bool enumNames = false;  // enums as their registered names rather than integers
};

Json WriteValue(const void* src, const FieldType& type, const WriteOptions& options = {});
Json WriteFields(const void* src, const TypeInfo& type, const WriteOptions& options = {});

/// "objects[2].components[0]" style paths.
inline std::string JoinPath(const std::string& base, const std::string& key) {
    return base.empty() ? key : base + "." + key;
}
inline std::string IndexPath(const std::string& base, size_t index) {
    return base + "[" + std::to_string(index) + "]";
}

/// Parses JSON text; on a syntax error reports "bad JSON at line L, column C: ..." and returns false.
bool ParseJson(std::string_view text, Json& out, ReadContext& ctx);

}  // namespace engine::detail
