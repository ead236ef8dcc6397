// Reading and writing each field kind as JSON: numbers, vectors, colours (arrays, "#rrggbb" or r/g/b/a),
// enums by name, lists, assets and templates, each fault reported with its field path; floats are written
// in their shortest form so they read back exact, and bad JSON is reported by line and column.
#include "engine/content/JsonValue.h"

#include "engine/content/Reflection.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace engine::detail {

namespace {

// Converts between JSON and reflected fields by switching on FieldKind: ReadValue and WriteValue
// call themselves for list elements and go through ReadFields and WriteFields for structs. On the
// way in, ParseJson turns text into a document, then ReadFields walks its keys and runs the type's
// validators at the end. Faults go to the ReadContext with a path that grows by key or index, and
// reading carries on with the next field, so one pass can list several. References, assets and
// templates are left to callbacks in the context; where one isn't set, a non-null value is a
// fault.
bool ReadNumber(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

/// Reads [x, y, ...] or {"x": .., "y": ..} (the object form is what older save writers produce).
bool ReadFloats(const Json& j, float* out, size_t n, std::string& error) {
    // Four names, so n must not be above 4.
    static const char* names[] = {"x", "y", "z", "w"};
    if (j.is_array()) {
        // The count must match exactly: [1, 2, 3] for a two-number field is a fault, not a cut.
        if (j.size() != n) {
            error = fmt::format("expected {} numbers, found {}", n, j.size());
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            double v;
            if (!ReadNumber(j[i], v)) {
                error = fmt::format("expected a number at [{}], found {}", i, JsonKindName(j[i]));
                return false;
            }
            out[i] = static_cast<float>(v);
        }
        return true;
    }
    // Each of the first n names must be present with a number; other keys in the object are
    // ignored.
    if (j.is_object()) {
        for (size_t i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            double v;
            if (it == j.end() || !ReadNumber(*it, v)) {
                error = fmt::format("expected a number for \"{}\"", names[i]);
                return false;
            }
            out[i] = static_cast<float>(v);
        }
        return true;
    }
    error = fmt::format("expected an array of {} numbers, found {}", n, JsonKindName(j));
    return false;
}

// Guards the rotation reader: a number such as 1e300 is valid JSON and fits a double, but not the
// float it is stored in.
bool AllFinite(const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The value of one hex digit in either case, or -1 for another character, which the caller must
// test for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a hex string, an array of three or four numbers, or an object with r, g, b and perhaps
// a. Alpha is 1 where it isn't given. The result is written only on success.
bool ReadColor(const Json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Seven characters are # and three pairs, nine add a pair for alpha; the short "#rgb" form
        // is not accepted.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool good = true;
            // Pair i sits at characters 1 + 2i and 2 + 2i. For "#ff8000", i = 1 reads '8' and '0',
            // giving 128 / 255, about 0.502. Seven characters stop the loop after three pairs, so
            // alpha stays 1.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                // The loop runs on after a bad digit, but the values are dropped and the fault
                // below quotes the whole string.
                if (hi < 0 || lo < 0) good = false;
                c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (good) {
                out = Color(c[0], c[1], c[2], c[3]);
                return true;
            }
        }
        error = fmt::format("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"{}\"", s);
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        if (!ReadFloats(j, c, j.size(), error)) return false;
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    if (j.is_object()) {
        float c[4] = {1, 1, 1, 1};
        static const char* names[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end()) {
                // Only alpha may be left out; reaching it without a key ends the loop with the
                // preset 1.
                if (i == 3) break;
                error = fmt::format("expected a number for \"{}\"", names[i]);
                return false;
            }
            double v;
            if (!ReadNumber(*it, v)) {
                error = fmt::format("expected a number for \"{}\"", names[i]);
                return false;
            }
            c[i] = static_cast<float>(v);
        }
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    // An array of the wrong length ends up here as well, reported as "found an array".
    error =
        fmt::format("expected a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\"), found {}", JsonKindName(j));
    return false;
}

/// The double that prints as the float's shortest form, so 0.1f is written "0.1", not
/// "0.10000000149011612", and reads back to the same float.
double ShortestDouble(float f) {
    // JSON can't hold infinity or NaN. This 0 is what vector, rotation and colour components get;
    // a single float field is tested by WriteValue first and becomes null instead.
    if (!std::isfinite(f)) return 0.0;
    // The float's shortest text is read back as a double, because the JSON writer prints doubles:
    // casting the float directly would bring out the extra digits.
    return std::strtod(fmt::format("{}", f).c_str(), nullptr);
}

// Joins the names with commas for the fault that tells an author which ones are allowed.
std::string EnumNames(const EnumInfo& info) {
    std::string names;
    for (const auto& [name, value] : info.values)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

// The kind with its article, ready to follow "found" in a message.
std::string JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

// Reads one value into the field at dst. Plain values are checked before the write, so a fault
// leaves the field as it was; lists and structs are filled piece by piece, and a bad piece doesn't
// stop the others from being read.
void ReadValue(const Json& j, const FieldType& type, void* dst, const std::string& path, ReadContext& ctx) {
    std::string error;
    // Returns nothing, which lets the cases below report and leave in one statement.
    auto expected = [&](const char* what) {
        ctx.Fault(path, fmt::format("expected {}, found {}", what, JsonKindName(j)));
    };
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) return expected("true or false");
            *static_cast<bool*>(dst) = j.get<bool>();
            return;
        case FieldKind::Int:
        case FieldKind::Int64: {
            if (!j.is_number()) return expected("a whole number");
            const double d = j.get<double>();
            // A number written with a fraction or exponent is accepted when it has no fractional
            // part: 3.0 reads as 3, while 3.5 is a fault.
            if (j.is_number_float() && (!std::isfinite(d) || std::floor(d) != d))
                return ctx.Fault(path, fmt::format("expected a whole number, found {}", d));
            if (type.kind == FieldKind::Int) {
                // Compared as a double, which holds each 32-bit integer exactly, and before the
                // narrowing: 3000000000 is reported here instead of wrapping.
                if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
                    return ctx.Fault(path, fmt::format("{} is out of range for a whole number", j.dump()));
                *static_cast<int*>(dst) = j.is_number_float() ? static_cast<int>(d) : j.get<int>();
            } else {
                *static_cast<int64_t*>(dst) =
                    j.is_number_float() ? static_cast<int64_t>(d) : j.get<int64_t>();
            }
            return;
        }
        case FieldKind::Float:
        case FieldKind::Double: {
            if (!j.is_number()) return expected("a number");
            const double d = j.get<double>();
            if (type.kind == FieldKind::Float)
                *static_cast<float*>(dst) = static_cast<float>(d);
            else
                *static_cast<double*>(dst) = d;
            return;
        }
        case FieldKind::String:
            if (!j.is_string()) return expected("a string");
            *static_cast<std::string*>(dst) = j.get<std::string>();
            return;
        case FieldKind::Enum: {
            // Null when the enum isn't registered. Names can't be looked up then, so only whole
            // numbers are accepted and the last message says so.
            const EnumInfo* info = TypeRegistry::Instance().FindEnum(type.enumType);
            // An integer is stored without looking for its name. A number written as 2.0 doesn't
            // count as an integer here and is a fault.
            if (j.is_number_integer()) {
                type.enumSet(dst, j.get<int64_t>());
                return;
            }
            if (j.is_string() && info) {
                int64_t v;
                if (info->ValueOf(j.get<std::string>(), v)) {
                    type.enumSet(dst, v);
                    return;
                }
                return ctx.Fault(path, fmt::format("\"{}\" is not a value of {} ({})", j.get<std::string>(),
                                                   info->name, EnumNames(*info)));
            }
            return expected(info ? "an enum name or a whole number" : "a whole number");
        }
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Vector4: {
            const size_t n = type.kind == FieldKind::Vector2 ? 2 : type.kind == FieldKind::Vector3 ? 3 : 4;
            // Read into a local array first, since ReadFloats may have stored some components
            // before it meets a bad one; the field changes only when all are good.
            float v[4] = {0, 0, 0, 0};
            if (!ReadFloats(j, v, n, error)) return ctx.Fault(path, error);
            // Relies on the vector types being n floats in a row.
            std::copy(v, v + n, static_cast<float*>(dst));
            return;
        }
        case FieldKind::Quaternion: {
            float v[4] = {0, 0, 0, 1};
            // Only an array of three means Euler angles. Everything else, the object form
            // included, must supply all four components.
            const size_t n = j.is_array() && j.size() == 3 ? 3 : 4;
            // The fault from ReadFloats is replaced by one that names both accepted forms.
            if (!ReadFloats(j, v, n, error))
                return ctx.Fault(path, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
            // Has to come before the length test: a NaN length compares false with the limit and
            // would pass it, and the division would then spread the NaN.
            if (!AllFinite(v, n)) return ctx.Fault(path, "the rotation is not finite");
            // JSON holds x, y, z, w, but the constructor takes w first, so [0, 0, 0, 1] becomes
            // Quaternion(1, 0, 0, 0), the identity.
            Quaternion q =
                n == 3 ? math::Euler(Vector3(v[0], v[1], v[2])) : Quaternion(v[3], v[0], v[1], v[2]);
            const float len = glm::length(q);
            // Keeps the division below from working with zero. Any other length is normalised: [0,
            // 0, 0, 2] is stored as [0, 0, 0, 1].
            if (len < 1e-6f) return ctx.Fault(path, "the quaternion has zero length");
            *static_cast<Quaternion*>(dst) = q / len;
            return;
        }
        case FieldKind::Color: {
            Color c;
            if (!ReadColor(j, c, error)) return ctx.Fault(path, error);
            *static_cast<Color*>(dst) = c;
            return;
        }
        case FieldKind::Struct: {
            if (!j.is_object()) return expected("an object");
            const TypeInfo* st = type.structType();
            // The nested type's validators run inside this call, before those of the type around
            // it.
            ReadFields(j, *st, dst, path, ctx);
            return;
        }
        case FieldKind::List: {
            if (!j.is_array()) return expected("an array");
            // Sized before the loop so that listAt has a slot for each index. An empty array
            // empties the list.
            type.listResize(dst, j.size());
            for (size_t i = 0; i < j.size(); ++i)
                ReadValue(j[i], *type.element, type.listAt(dst, i), IndexPath(path, i), ctx);
            return;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // The object is only checked for its "ref" key here; the callback gets the whole of it
            // and judges the value.
            if (!j.is_null() && !(j.is_object() && j.contains("ref")))
                return expected("{\"ref\": id} or null");
            if (j.is_null()) {
                type.refAssign(dst, nullptr);
                return;
            }
            // FromJsonText sets no callbacks, so in a plain record null is accepted for a
            // reference and anything else ends in a fault.
            if (!ctx.resolveRef)
                return ctx.Fault(path, "references can only be used in scenes and templates");
            if (!ctx.resolveRef(j, type, dst, error)) ctx.Fault(path, error);
            return;
        }
        case FieldKind::Asset: {
            if (j.is_null()) {
                type.assetSet(dst, nullptr, "");
                return;
            }
            // A value that isn't an object is given the end iterator, so one test below covers a
            // wrong kind, a missing key and a path that isn't a string.
            auto it = j.is_object() ? j.find("asset") : j.end();
            if (it == j.end() || !it->is_string()) return expected("{\"asset\": \"path\"} or null");
            if (!ctx.loadAsset) return ctx.Fault(path, "assets can only be used in content files");
            if (!ctx.loadAsset(it->get<std::string>(), type, dst, error)) ctx.Fault(path, error);
            return;
        }
        case FieldKind::Prefab: {
            if (j.is_null()) {
                type.prefabSet(dst, nullptr, "");
                return;
            }
            auto it = j.is_object() ? j.find("template") : j.end();
            if (it == j.end() || !it->is_string()) return expected("{\"template\": \"path\"} or null");
            if (!ctx.loadPrefab) return ctx.Fault(path, "templates can only be used in content files");
            if (!ctx.loadPrefab(it->get<std::string>(), dst, path, error)) ctx.Fault(path, error);
            return;
        }
    }
}

// Goes through the keys of the JSON, not the fields of the type, so a field without a key keeps
// the value it had. Expects obj to be an object; the callers here check that first.
void ReadFields(const Json& obj, const TypeInfo& type, void* dst, const std::string& path, ReadContext& ctx,
                const std::vector<std::string>& reserved) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& key = it.key();
        // Reserved keys belong to the caller and are skipped before the lookup, so they are
        // neither read as fields nor reported as unknown.
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            // Without strict, an unknown key is dropped in silence.
            if (ctx.strict) ctx.Fault(JoinPath(path, key), fmt::format("unknown field of {}", type.name));
            continue;
        }
        ReadValue(it.value(), *field->type, field->access(dst), JoinPath(path, key), ctx);
    }
    // Runs after the loop because a rule may compare several fields. It runs even when some field
    // had a fault, so validators may see the value that field held before.
    RunValidators(type, dst, path, ctx);
}

// Validators add plain messages to a list; each becomes a fault at the path of the object as a
// whole, not of a single field.
void RunValidators(const TypeInfo& type, const void* object, const std::string& path, ReadContext& ctx) {
    if (type.validators.empty()) return;
    std::vector<std::string> faults;
    for (const auto& v : type.validators)
        v(object, faults);
    for (auto& f : faults)
        ctx.Fault(path, std::move(f));
}

// The counterpart of ReadValue: gives one field in a form that function reads. Numbers that aren't
// finite and live references come out as null.
Json WriteValue(const void* src, const FieldType& type, const WriteOptions& options) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(src);
        case FieldKind::Int:
            return *static_cast<const int*>(src);
        case FieldKind::Int64:
            return *static_cast<const int64_t*>(src);
        case FieldKind::Float: {
            const float f = *static_cast<const float*>(src);
            // Tested here so that a value that isn't finite is written as null, not as the 0
            // ShortestDouble would give.
            return std::isfinite(f) ? Json(ShortestDouble(f)) : Json(nullptr);
        }
        case FieldKind::Double: {
            const double d = *static_cast<const double*>(src);
            return std::isfinite(d) ? Json(d) : Json(nullptr);
        }
        case FieldKind::String:
            return *static_cast<const std::string*>(src);
        case FieldKind::Enum: {
            const int64_t v = type.enumGet(src);
            // Falls back to the integer when the enum isn't registered or the value has no name;
            // ReadValue takes either form.
            if (options.enumNames)
                if (const EnumInfo* info = TypeRegistry::Instance().FindEnum(type.enumType))
                    if (const std::string* name = info->NameOf(v)) return *name;
            return v;
        }
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Vector4: {
            const size_t n = type.kind == FieldKind::Vector2 ? 2 : type.kind == FieldKind::Vector3 ? 3 : 4;
            const float* v = static_cast<const float*>(src);
            Json a = Json::array();
            for (size_t i = 0; i < n; ++i)
                a.push_back(ShortestDouble(v[i]));
            return a;
        }
        case FieldKind::Quaternion: {
            // Written with four components, so reading it back can't mistake it for Euler degrees,
            // which have three.
            const Quaternion& q = *static_cast<const Quaternion*>(src);
            return Json::array(
                {ShortestDouble(q.x), ShortestDouble(q.y), ShortestDouble(q.z), ShortestDouble(q.w)});
        }
        case FieldKind::Color: {
            // Alpha is written even when it is 1.
            const Color& c = *static_cast<const Color*>(src);
            return Json::array(
                {ShortestDouble(c.r), ShortestDouble(c.g), ShortestDouble(c.b), ShortestDouble(c.a)});
        }
        case FieldKind::Struct:
            return WriteFields(src, *type.structType(), options);
        case FieldKind::List: {
            Json a = Json::array();
            // listAt takes a mutable list; the elements are only read.
            void* list = const_cast<void*>(src);
            for (size_t i = 0, n = type.listSize(src); i < n; ++i)
                a.push_back(WriteValue(type.listAt(list, i), *type.element, options));
            return a;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            // Live references have no file form outside a scene; a record stores ids itself.
            return nullptr;
        case FieldKind::Asset: {
            // An empty path stands for no asset and becomes null, which ReadValue turns back into
            // an empty field. The nested braces build an object with one key, not an array.
            const std::string& p = type.assetPath(src);
            return p.empty() ? Json(nullptr) : Json{{"asset", p}};
        }
        case FieldKind::Prefab: {
            const std::string& p = type.prefabPath(src);
            return p.empty() ? Json(nullptr) : Json{{"template", p}};
        }
    }
    // Each case above returns, so only a kind without a case gets here.
    return nullptr;
}

// Writes all of the type's fields, whether or not they differ from their defaults. Nested structs
// come back here through WriteValue.
Json WriteFields(const void* src, const TypeInfo& type, const WriteOptions& options) {
    Json obj = Json::object();
    void* object = const_cast<void*>(src);  // accessors hand out addresses; nothing is written
    for (const FieldInfo& f : type.fields)
        obj[f.name] = WriteValue(f.access(object), *f.type, options);
    return obj;
}

// Parses text into out, or reports one fault and returns false with out unassigned. The library's
// exceptions for bad input end here, so callers only look at the result.
bool ParseJson(std::string_view text, Json& out, ReadContext& ctx) {
    // A parse_error is also a Json::exception, so its handler has to stand first or the general
    // one would take both and the position would be lost.
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // Byte offset -> line and column, which is what an author looks for.
        size_t line = 1, col = 1;
        const size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                // Columns count bytes, so a character of several bytes in UTF-8 moves the column
                // by more than one.
                ++col;
            }
        }
        std::string what = e.what();
        // nlohmann's message starts with "[json.exception.parse_error.101] parse error at ...: "
        if (auto pos = what.find(": "); pos != std::string::npos) what = what.substr(pos + 2);
        // The path is empty because no field has been reached yet; line and column take its place.
        ctx.Fault("", fmt::format("bad JSON at line {}, column {}: {}", line, col, what));
        return false;
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e400") is thrown as out_of_range, not as a parse error.
        std::string what = e.what();
        // Cuts the bracketed exception name from the front of the message. This kind of error
        // carries no byte offset, so no line is given.
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        ctx.Fault("", fmt::format("bad JSON: {}", what));
        return false;
    }
}

}  // namespace engine::detail
