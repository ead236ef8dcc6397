#pragma once
// JSON text <-> reflected values, for plain records (save files, settings). Content files go through
// ContentLibrary, which adds references, templates and assets on top of the same rules.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/Reflection.h"

namespace engine {

struct JsonReadOptions {
    /// Unknown keys are faults (content) rather than ignored (save files written by other versions).
    bool strict = false;
    /// Name used in error messages.
    std::string file = "<text>";
};

/// Indented JSON with the type's fields in their declared order; enums as integers.
std::string ToJsonText(const void* object, const TypeInfo& type, int indent = 2);
/// Reads fields present in `text` into `object`; missing keys keep their values.
/// Returns false (with `errors` filled, when given) on bad JSON or a wrong value type.
bool FromJsonText(std::string_view text, void* object, const TypeInfo& type,
                  const JsonReadOptions& options = {}, std::vector<ContentError>* errors = nullptr);

template <class T>
std::string ToJsonText(const T& object, int indent = 2) {
    return ToJsonText(&object, *TypeRegistry::Instance().Describe<T>(), indent);
}
template <class T>
bool FromJsonText(std::string_view text, T& object, const JsonReadOptions& options = {},
                  std::vector<ContentError>* errors = nullptr) {
    return FromJsonText(text, &object, *TypeRegistry::Instance().Describe<T>(), options, errors);
}

}  // namespace engine
