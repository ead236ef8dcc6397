#pragma once
// Weak reference to an engine object: reads as empty once the object is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* p = nullptr) {
        _ptr = p;
        _slot.reset();
        if (!p) return;
        const Object* o = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            o = p;
        } else {
            o = dynamic_cast<const Object*>(p);
        }
        if (o) _slot = o->Slot();
    }

    /// The object, or null when empty or destroyed.
    T* Get() const { return (_slot && _slot->object) ? _ptr : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    /// True when it was set and its object has been destroyed since.
    bool IsDestroyed() const { return _slot && !_slot->object; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    // An exact match for a plain pointer, so `ref == raw` doesn't also look like `T* == T*` through
    // the conversion operator.
    friend bool operator==(const Ref& a, T* b) requires(!std::is_const_v<T>) { return a.Get() == b; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceError(IsDestroyed() ? "The object of this reference has been destroyed"
                                                      : "The reference is not set");
        return p;
    }

    T* _ptr = nullptr;
    std::shared_ptr<detail::ObjectSlot> _slot;
};

}  // namespace engine
