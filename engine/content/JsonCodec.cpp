// Whole records to and from JSON text: parses, requires a top-level object and reads the fields with
// the caller's strictness, returning false with the faults listed when anything was wrong.
#include "engine/content/JsonCodec.h"

#include "engine/content/JsonValue.h"
#include "engine/content/Reflection.h"

namespace engine {

std::string ToJsonText(const void* object, const TypeInfo& type, int indent) {
    return detail::WriteFields(object, type).dump(indent);
}

bool FromJsonText(std::string_view text, void* object, const TypeInfo& type, const JsonReadOptions& options,
                  std::vector<ContentError>* errors) {
    detail::ReadContext ctx;
    ctx.file = options.file;
    ctx.errors = errors;
    ctx.strict = options.strict;
    detail::Json j;
    if (!detail::ParseJson(text, j, ctx)) return false;
    if (!j.is_object()) {
        ctx.Fault("", "expected an object, found " + detail::JsonKindName(j));
        return false;
    }
    // Values are stored as they are read, so a false return can leave the object partly updated.
    detail::ReadFields(j, type, object, "", ctx);
    return ctx.ok;
}

}  // namespace engine
