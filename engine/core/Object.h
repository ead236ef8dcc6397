#pragma once
// Root of every engine object (game objects and components). Each object owns a small shared
// slot that weak references (`Ref<T>`, event subscriptions) read to learn whether it still lives.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;  // null once the object is destroyed
};
}  // namespace detail

/// Thrown when code reaches through an empty `Ref` (the engine's callback guard logs it).
class MissingReferenceError : public std::exception {
public:
    explicit MissingReferenceError(std::string what) : _what(std::move(what)) {}
    const char* what() const noexcept override { return _what.c_str(); }

private:
    std::string _what;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t InstanceId() const { return _instanceId; }
    virtual const std::string& Name() const = 0;
    /// True once `Destroy` was called (the object still lives until the end of the frame).
    bool IsDestroying() const { return _destroying; }
    const std::shared_ptr<detail::ObjectSlot>& Slot() const { return _slot; }

    /// Destroys a game object (with its children) or a component at the end of the frame.
    static void Destroy(Object* object);
    /// Destroys after `delaySeconds` of game time.
    static void Destroy(Object* object, float delaySeconds);
    /// Destroys at once; for tools and tests, not for game code inside callbacks.
    static void DestroyImmediate(Object* object);

protected:
    Object();

private:
    friend class Runtime;
    std::shared_ptr<detail::ObjectSlot> _slot;
    uint64_t _instanceId;
    bool _destroying = false;
};

/// Whether `object` is null or destroyed ("a destroyed object counts as missing").
inline bool IsAlive(const Object* object) {
    return object && object->Slot()->object != nullptr;
}

}  // namespace engine
