#pragma once
// The type registry and field reflection. Every component type, and every plain data type that
// content holds (settings assets, designer ranges, save records), describes its serialised fields
// once; the same table loads content, clones objects, writes save files and feeds the inspector.
//
//   class Unit : public Component {
//   public:
//       static void Reflect(engine::TypeBuilder<Unit>& t) {
//           t.Field("_maxHealh", &Unit::_maxHealh).Field("_healthBar", &Unit::_healthBar);
//       }
//   private:
//       float _maxHealh = 3;
//       Ref<HealthBar> _healthBar;
//   };
//   registry.AddComponent<Unit>("Unit");
//
// Field types: bool, int, int64_t, float, double, std::string, enums, Vector2/3/4, Quaternion,
// Color, std::vector of any of these (not bool), Ref<GameObject>, Ref<SomeComponent>, Asset<T>,
// Prefab, and any class with a static Reflect (nested as a struct).
//
// Content loading and cloning write fields straight through `access`: nothing is live yet. A write to a
// live object (the inspector, tools) goes through `WriteField`, which checks the new value and runs the
// write hooks (`OnWrite`, `OnAnyWrite`) by which the owner rebuilds what depends on the field, e.g. a
// Rigidbody's mass in the physics world.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeNames.h"

namespace engine {

class Component;
class GameObject;
struct TypeInfo;
template <class T>
class TypeBuilder;

enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Struct,
    List,
    ObjectRef,
    ComponentRef,
    Asset,
    Prefab,
};

const char* FieldKindName(FieldKind kind);

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    const std::string* NameOf(int64_t value) const;
    bool ValueOf(const std::string& name, int64_t& out) const;
};

/// How a field's value is stored; shared by every field of the same C++ type.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::type_index cppType = typeid(void);
    /// Assigns one value of this type to another (`*dst = *src`).
    void (*copy)(void* dst, const void* src) = nullptr;
    /// A new value of this type equal to `*src` (an editor's working copy, a value to put back).
    std::shared_ptr<void> (*clone)(const void* src) = nullptr;
    // Struct: its description (resolved lazily, the type may register itself later).
    std::function<const TypeInfo*()> structType;
    // Enum
    std::type_index enumType = typeid(void);
    int64_t (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int64_t) = nullptr;
    // List
    const FieldType* element = nullptr;
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    // ObjectRef / ComponentRef: set from an object (false when it is not of the field's type), read back.
    bool (*refAssign)(void* field, Object* target) = nullptr;
    Object* (*refGet)(const void* field) = nullptr;
    std::string refTargetName;  // for messages: "GameObject" or the component type
    // Asset: the asset's registered struct type, and how to set/read the shared instance.
    std::function<const TypeInfo*()> assetType;
    void (*assetSet)(void* field, std::shared_ptr<void> value, const std::string& path) = nullptr;
    const std::string& (*assetPath)(const void* field) = nullptr;
    // Prefab
    void (*prefabSet)(void* field, std::shared_ptr<const detail::TemplateData> t,
                      const std::string& path) = nullptr;
    const std::string& (*prefabPath)(const void* field) = nullptr;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void* object)> access;  // address of the field inside an object of the owner type
    std::function<void(void* object)> written;  // after a write to a live object (WriteField); may be empty
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    bool isComponent = false;
    /// A component type that overrides one of the contact hooks (trigger or collision, enter, stay or
    /// exit). The physics skips contacts that no component on either side would hear.
    bool handlesContacts = false;
    std::vector<FieldInfo> fields;  // base fields first
    std::vector<const TypeInfo*> bases;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createInstance;  // plain types (assets, records)
    /// Address of this type's part of a component (the object the field accessors expect).
    std::function<void*(Component*)> fromComponent;
    /// Whether a component is of this type (or derives from it).
    std::function<bool(const Component*)> isInstance;
    /// Value checks run after loading (content and check-content): each adds one message per fault,
    /// e.g. "_mass must be greater than 0". Base-class checks come first.
    std::vector<std::function<void(const void* object, std::vector<std::string>& faults)>> validators;
    /// Checks that look through references into other components (an animation name against the
    /// figure a reference points at): run once the whole file is built and its overrides applied.
    std::vector<std::function<void(const void* object, std::vector<std::string>& faults)>> linkChecks;
    /// Run after any field of a live object of this type was written through WriteField (base-class
    /// hooks first): the owner rebuilds what depends on its fields.
    std::vector<std::function<void(void* object)>> onWrite;

    const FieldInfo* FindField(const std::string& fieldName) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    /// Registers a component type under its content name.
    template <class T>
    TypeInfo& AddComponent(const std::string& name);
    /// Registers a plain reflectable type (asset, record) under its content name.
    template <class T>
    TypeInfo& AddStruct(const std::string& name);
    template <class E>
    void AddEnum(const std::string& name, std::vector<std::pair<std::string, int64_t>> values);

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

    /// The description of a reflectable type, registering it (under its C++ name) on first use.
    template <class T>
    const TypeInfo* Describe();

private:
    TypeInfo& Emplace(std::type_index type, const std::string& name);
    void Rename(TypeInfo& info, const std::string& name);

    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> _byType;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, EnumInfo> _enums;
};

// ------------------------------------------------------------------ field types

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {
    using Target = T;
};

template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};

/// The shared FieldType of a C++ field type.
template <class T>
const FieldType* FieldTypeOf();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class F>
    TypeBuilder& Field(const std::string& name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.type = FieldTypeOf<F>();
        f.access = [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); };
        Add(std::move(f));
        return *this;
    }
    /// Includes the serialised fields of a base class (call first).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* base = TypeRegistry::Instance().Describe<B>();
        _info.bases.push_back(base);
        for (const FieldInfo& bf : base->fields) {
            FieldInfo f = bf;
            auto inner = bf.access;
            f.access = [inner](void* o) -> void* { return inner(static_cast<B*>(static_cast<T*>(o))); };
            if (bf.written) {
                auto hook = bf.written;
                f.written = [hook](void* o) { hook(static_cast<B*>(static_cast<T*>(o))); };
            }
            Add(std::move(f));
        }
        for (const auto& hook : base->onWrite)
            _info.onWrite.push_back([hook](void* o) { hook(static_cast<B*>(static_cast<T*>(o))); });
        for (const auto& v : base->validators)
            _info.validators.push_back([v](const void* o, std::vector<std::string>& faults) {
                v(static_cast<const B*>(static_cast<const T*>(o)), faults);
            });
        for (const auto& v : base->linkChecks)
            _info.linkChecks.push_back([v](const void* o, std::vector<std::string>& faults) {
                v(static_cast<const B*>(static_cast<const T*>(o)), faults);
            });
        return *this;
    }
    /// Adds a value check: `fn(const T&, std::vector<std::string>& faults)` pushes one message per fault.
    template <class Fn>
    TypeBuilder& Validate(Fn fn) {
        _info.validators.push_back(
            [fn](const void* o, std::vector<std::string>& faults) { fn(*static_cast<const T*>(o), faults); });
        return *this;
    }
    /// Adds a check of what the object's references lead to, run after every field of the file is in.
    template <class Fn>
    TypeBuilder& ValidateLinks(Fn fn) {
        _info.linkChecks.push_back(
            [fn](const void* o, std::vector<std::string>& faults) { fn(*static_cast<const T*>(o), faults); });
        return *this;
    }
    /// Runs `fn(T&)` after a write through WriteField to the field declared just before.
    template <class Fn>
    TypeBuilder& OnWrite(Fn fn) {
        _info.fields[_last].written = [fn](void* o) { fn(*static_cast<T*>(o)); };
        return *this;
    }
    /// Runs `fn(T&)` after a write through WriteField to any field of the type (derived types too).
    template <class Fn>
    TypeBuilder& OnAnyWrite(Fn fn) {
        _info.onWrite.push_back([fn](void* o) { fn(*static_cast<T*>(o)); });
        return *this;
    }
    TypeInfo& Info() { return _info; }

private:
    void Add(FieldInfo f) {
        for (size_t i = 0; i < _info.fields.size(); ++i)
            if (_info.fields[i].name == f.name) {
                _info.fields[i] = std::move(f);  // a derived class re-declares a field
                _last = i;
                return;
            }
        _last = _info.fields.size();
        _info.fields.push_back(std::move(f));
    }
    TypeInfo& _info;
    size_t _last = 0;  // the field declared last, for OnWrite
};

namespace detail {
template <class T>
void FillType(TypeInfo& info) {
    info.cppType = typeid(T);
    info.fields.clear();
    info.bases.clear();
    info.validators.clear();
    info.linkChecks.clear();
    info.onWrite.clear();
    if constexpr (std::is_base_of_v<Component, T>) {
        info.isComponent = true;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
        info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.createInstance = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    }
    if constexpr (Reflectable<T>) {
        TypeBuilder<T> b(info);
        T::Reflect(b);
    }
}
}  // namespace detail

/// Writes `value` (of the field's type) into `field` of a live `object` of type `info`. The type's value
/// checks run on the result: a write that brings a fault the object did not have is refused with an
/// error line naming `owner`, and the old value stays. Then the field's and the type's write hooks run.
bool WriteField(const TypeInfo& info, const FieldInfo& field, void* object, const void* value,
                const std::string& owner);
/// The same for the field named `name` of a live component or game object; false (with an error line)
/// when there is no such field or it holds another type.
bool WriteComponentField(Component& component, const std::string& name, const void* value,
                         std::type_index type);
bool WriteObjectField(GameObject& object, const std::string& name, const void* value, std::type_index type);

template <class V>
bool WriteField(Component& component, const std::string& name, const V& value) {
    return WriteComponentField(component, name, &value, typeid(V));
}
template <class V>
bool WriteField(GameObject& object, const std::string& name, const V& value) {
    return WriteObjectField(object, name, &value, typeid(V));
}

template <class T>
const TypeInfo* TypeRegistry::Describe() {
    auto it = _byType.find(typeid(T));
    if (it != _byType.end()) return it->second.get();
    TypeInfo& info = Emplace(typeid(T), "");
    detail::FillType<T>(info);
    return &info;
}

namespace detail {
// A hook a type does not declare anywhere below Component names Component's own member.
template <class T>
constexpr bool HandlesContacts() {
    return !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider*)> ||
           !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider*)> ||
           !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider*)> ||
           !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
           !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)> ||
           !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>;
}
}  // namespace detail

template <class T>
TypeInfo& TypeRegistry::AddComponent(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    const TypeInfo* info = Describe<T>();
    TypeInfo& mutableInfo = *_byType.at(typeid(T));
    Rename(mutableInfo, name);
    mutableInfo.handlesContacts = detail::HandlesContacts<T>();
    (void)info;
    return mutableInfo;
}

template <class T>
TypeInfo& TypeRegistry::AddStruct(const std::string& name) {
    Describe<T>();
    TypeInfo& info = *_byType.at(typeid(T));
    Rename(info, name);
    return info;
}

template <class E>
void TypeRegistry::AddEnum(const std::string& name, std::vector<std::pair<std::string, int64_t>> values) {
    _enums[typeid(E)] = EnumInfo{name, std::move(values)};
}

template <class T>
const FieldType* FieldTypeOf() {
    static const FieldType* type = [] {
        auto* t = new FieldType();  // lives for the program, shared by all fields of type T
        t->cppType = typeid(T);
        t->copy = [](void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); };
        t->clone = [](const void* src) {
            return std::static_pointer_cast<void>(std::make_shared<T>(*static_cast<const T*>(src)));
        };
        if constexpr (std::is_same_v<T, bool>) {
            t->kind = FieldKind::Bool;
        } else if constexpr (std::is_same_v<T, int>) {
            t->kind = FieldKind::Int;
        } else if constexpr (std::is_same_v<T, int64_t>) {
            t->kind = FieldKind::Int64;
        } else if constexpr (std::is_same_v<T, float>) {
            t->kind = FieldKind::Float;
        } else if constexpr (std::is_same_v<T, double>) {
            t->kind = FieldKind::Double;
        } else if constexpr (std::is_same_v<T, std::string>) {
            t->kind = FieldKind::String;
        } else if constexpr (std::is_enum_v<T>) {
            t->kind = FieldKind::Enum;
            t->enumType = typeid(T);
            t->enumGet = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
            t->enumSet = [](void* p, int64_t v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (std::is_same_v<T, Vector2>) {
            t->kind = FieldKind::Vector2;
        } else if constexpr (std::is_same_v<T, Vector3>) {
            t->kind = FieldKind::Vector3;
        } else if constexpr (std::is_same_v<T, Vector4>) {
            t->kind = FieldKind::Vector4;
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            t->kind = FieldKind::Quaternion;
        } else if constexpr (std::is_same_v<T, Color>) {
            t->kind = FieldKind::Color;
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::Element;
            static_assert(!std::is_same_v<E, bool>, "std::vector<bool> can't be a serialised field");
            t->kind = FieldKind::List;
            t->element = FieldTypeOf<E>();
            t->listSize = [](const void* p) { return static_cast<const T*>(p)->size(); };
            t->listResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
            t->listAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        } else if constexpr (IsRef<T>::value) {
            using R = typename IsRef<T>::Target;
            t->kind = std::is_same_v<R, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
            t->refAssign = [](void* field, Object* target) {
                if (!target) {
                    static_cast<T*>(field)->Reset();
                    return true;
                }
                R* r = dynamic_cast<R*>(target);
                if (!r) return false;
                static_cast<T*>(field)->Reset(r);
                return true;
            };
            t->refGet = [](const void* field) -> Object* {
                R* r = static_cast<const T*>(field)->Get();
                if (!r) return nullptr;
                if constexpr (std::is_base_of_v<Object, R>) {
                    return r;
                } else {
                    return dynamic_cast<Object*>(r);
                }
            };
            t->refTargetName = TypeNames::Of(typeid(R));
        } else if constexpr (IsAsset<T>::value) {
            using A = typename IsAsset<T>::Target;
            t->kind = FieldKind::Asset;
            t->assetType = [] { return TypeRegistry::Instance().Describe<A>(); };
            t->assetSet = [](void* field, std::shared_ptr<void> v, const std::string& path) {
                static_cast<T*>(field)->Set(std::static_pointer_cast<A>(v), path);
            };
            t->assetPath = [](const void* field) -> const std::string& {
                return static_cast<const T*>(field)->Path();
            };
        } else if constexpr (std::is_same_v<T, Prefab>) {
            t->kind = FieldKind::Prefab;
            t->prefabSet = [](void* field, std::shared_ptr<const detail::TemplateData> d,
                              const std::string& path) {
                static_cast<Prefab*>(field)->Set(std::move(d), path);
            };
            t->prefabPath = [](const void* field) -> const std::string& {
                return static_cast<const Prefab*>(field)->Path();
            };
        } else if constexpr (Reflectable<T>) {
            t->kind = FieldKind::Struct;
            t->structType = [] { return TypeRegistry::Instance().Describe<T>(); };
        } else {
            static_assert(sizeof(T) == 0, "This type can't be a serialised field: give it a static Reflect");
        }
        return t;
    }();
    return type;
}

}  // namespace engine
