// The type registry (one table by C++ type and one by content name, also feeding TypeNames) and live
// field writes by name: a write that adds a validator fault the object did not already have is undone
// and logged, so a script cannot put an object into a state its content file could not.
#include "engine/content/Reflection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeNames.h"

namespace engine {

// Supplies the type word in the refusal message that FieldFor logs. Some words differ from the
// enumerator: Struct reads "object" and Prefab reads "template".
const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Int64:
            return "int64";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::String:
            return "string";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Vector2:
            return "Vector2";
        case FieldKind::Vector3:
            return "Vector3";
        case FieldKind::Vector4:
            return "Vector4";
        case FieldKind::Quaternion:
            return "Quaternion";
        case FieldKind::Color:
            return "Color";
        case FieldKind::Struct:
            return "object";
        case FieldKind::List:
            return "list";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::Asset:
            return "asset";
        case FieldKind::Prefab:
            return "template";
    }
    return "?";
}

// Scans in registration order, so when two names share a value the first one is returned. With
// {"A", 1} and {"B", 1}, NameOf(1) gives "A", while ValueOf accepts both names. The pointer aims
// into `values` and lasts only while that vector is unchanged.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

// Matches the exact spelling; on failure `out` keeps what it had.
bool EnumInfo::ValueOf(const std::string& n, int64_t& out) const {
    for (const auto& [name, v] : values)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

// Inherited fields are found without walking `bases`, because TypeBuilder::Base copies them into
// `fields`.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// The registry is built once and never deleted, so the TypeInfo pointers handed out stay valid
// even during static destruction. The resolver uses the captured `r` because calling Instance()
// while the static is still initialising would re-enter its initialisation.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry* registry = [] {
        auto* r = new TypeRegistry();
        TypeNames::SetResolver([r](const std::type_info& t) -> const std::string* {
            const TypeInfo* info = r->Find(std::type_index(t));
            return info ? &info->name : nullptr;
        });
        return r;
    }();
    return *registry;
}

// Call only for a type that has no entry: assigning over one would destroy a TypeInfo others point
// to. Each TypeInfo has its own heap allocation, so its address survives a rehash of the map.
TypeInfo& TypeRegistry::Emplace(std::type_index type, const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name.empty() ? TypeNames::Demangle(type.name()) : name;
    TypeInfo& ref = *info;
    _byType[type] = std::move(info);
    // emplace leaves an existing owner of the name in place, whereas Rename takes the name over.
    _byName.emplace(ref.name, &ref);
    return ref;
}

void TypeRegistry::Rename(TypeInfo& info, const std::string& name) {
    if (info.name == name) {
        _byName[name] = &info;
        return;
    }
    auto it = _byName.find(info.name);
    // The old name may by now belong to another type. If A and then B were both registered as
    // "Unit", the entry points to B, and renaming A must not remove it.
    if (it != _byName.end() && it->second == &info) _byName.erase(it);
    info.name = name;
    _byName[name] = &info;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

// A pure lookup: unlike Describe, it registers nothing and gives null for an unknown type.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second.get();
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

// The order is that of an unordered map, so callers that need a stable order must sort.
std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [t, info] : _byType)
        out.push_back(info.get());
    return out;
}

namespace {
// Runs `validators` only, not `linkChecks`. `object` must be the address of the part that `info`
// describes.
std::vector<std::string> Faults(const TypeInfo& info, const void* object) {
    std::vector<std::string> faults;
    for (const auto& check : info.validators)
        check(object, faults);
    return faults;
}

const FieldInfo* FieldFor(const TypeInfo* info, const std::string& name, std::type_index type,
                          const std::string& owner) {
    const FieldInfo* field = info ? info->FindField(name) : nullptr;
    if (!field) {
        Log::Error("{0}: no field '{1}' to write", owner, name);
        return nullptr;
    }
    // The type must match exactly, since FieldType::copy casts both untyped pointers to it.
    // Writing the literal 1 to a float field passes an int and is refused; 1.0f is accepted.
    if (field->type->cppType != type) {
        Log::Error("{0}: field '{1}' holds a {2}, not a {3}", owner, name, FieldKindName(field->type->kind),
                   TypeNames::Demangle(type.name()));
        return nullptr;
    }
    return field;
}
}  // namespace

bool WriteField(const TypeInfo& info, const FieldInfo& field, void* object, const void* value,
                const std::string& owner) {
    void* at = field.access(object);
    // Faults present beforehand do not block a write, so an already faulty object can still be
    // edited. Going from {"a"} to {"a"} passes; going to {"a", "b"} is undone. Faults are compared
    // by their message text.
    const std::vector<std::string> before = Faults(info, object);
    // The old value must be cloned before the copy below overwrites it, as the undo restores from
    // this clone.
    const std::shared_ptr<void> old = field.type->clone(at);
    field.type->copy(at, value);
    for (const std::string& fault : Faults(info, object))
        if (std::find(before.begin(), before.end(), fault) == before.end()) {
            field.type->copy(at, old.get());
            Log::Error("{0}: {1}; the new {2} is refused", owner, fault, field.name);
            return false;
        }
    // Hooks run only once the value is accepted, so they never see one that gets undone. The
    // field's own hook comes before those of the type.
    if (field.written) field.written(object);
    for (const auto& hook : info.onWrite)
        hook(object);
    return true;
}

bool WriteComponentField(Component& component, const std::string& name, const void* value,
                         std::type_index type) {
    const std::string owner =
        fmt::format("{0} on '{1}'", component.TypeName(), component.gameObject()->Name());
    // typeid on the reference gives the component's dynamic type, so fields of the derived class
    // are found through a base reference.
    const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(typeid(component)));
    const FieldInfo* field = FieldFor(info, name, type, owner);
    // A non-null `field` implies a non-null `info`, so the && also guards the dereferences.
    // fromComponent converts the pointer to the address the accessors expect, which may differ
    // from that of the Component base.
    return field && WriteField(*info, *field, info->fromComponent(&component), value, owner);
}

bool WriteObjectField(GameObject& object, const std::string& name, const void* value, std::type_index type) {
    const std::string owner = fmt::format("'{0}'", object.Name());
    // Describe registers GameObject on first use, so `info` is not null here, and the object's
    // address can be passed without conversion.
    const TypeInfo* info = TypeRegistry::Instance().Describe<GameObject>();
    const FieldInfo* field = FieldFor(info, name, type, owner);
    return field && WriteField(*info, *field, &object, value, owner);
}

}  // namespace engine
