#pragma once
// Multicast event with the semantics of a C# delegate: handlers run in subscription order over a
// snapshot taken when the event is raised; removing a handler (by owner + member, or by token)
// drops its last subscription. A handler whose owner object has been destroyed is skipped.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Token = uint64_t;

    /// Subscribes `owner->member`; the pair is its identity for Unsubscribe.
    template <class O, class M>
    requires std::is_member_function_pointer_v<M>  // leaves (owner, callable) to the overload below
    void Subscribe(O* owner, M member) {
        auto h = std::make_shared<Handler>();
        h->fn = [owner, member](Args... a) { (owner->*member)(std::forward<Args>(a)...); };
        h->owner = owner;
        h->key = KeyOf(member);
        h->type = &typeid(O);
        if constexpr (std::is_base_of_v<Object, O>) h->life = static_cast<const Object*>(owner)->Slot();
        PruneDead();
        _handlers.push_back(std::move(h));
    }

    template <class O, class M>
    void Unsubscribe(O* owner, M member) {
        auto key = KeyOf(member);
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it) {
            const Handler& h = **it;
            if (h.owner == owner && h.type && *h.type == typeid(O) && h.key == key) {
                _handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    /// Subscribes a free callable; returns the token that unsubscribes it.
    Token Subscribe(std::function<void(Args...)> fn) { return Subscribe(nullptr, std::move(fn)); }
    /// Subscribes a callable that lives only as long as `lifeOwner`.
    Token Subscribe(const Object* lifeOwner, std::function<void(Args...)> fn) {
        auto h = std::make_shared<Handler>();
        h->fn = std::move(fn);
        const Token token = ++_nextToken;
        h->token = token;
        if (lifeOwner) h->life = lifeOwner->Slot();
        PruneDead();
        _handlers.push_back(std::move(h));
        return token;
    }
    void Unsubscribe(Token token) {
        if (token == 0) return;  // 0 is never handed out; owner + member handlers carry it
        std::erase_if(_handlers, [token](const auto& h) { return h->token == token; });
    }

    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        auto snapshot = _handlers;
        for (const auto& h : snapshot) {
            if (h->life.has_value() && (!*h->life || !(*h->life)->object)) continue;
            h->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    int Count() const { return static_cast<int>(_handlers.size()); }
    bool Empty() const { return _handlers.empty(); }
    void Clear() { _handlers.clear(); }

private:
    /// Drops the handlers whose owner is gone. Invoke skips them; without this an event on an object
    /// that outlives the levels (progress, timers) would keep one dead handler per level played.
    void PruneDead() {
        std::erase_if(_handlers,
                      [](const auto& h) { return h->life.has_value() && (!*h->life || !(*h->life)->object); });
    }

    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class M>
    static Key KeyOf(M member) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &member, sizeof(M));
        return k;
    }

    struct Handler {
        std::function<void(Args...)> fn;
        const void* owner = nullptr;
        const std::type_info* type = nullptr;
        Key key{};
        Token token = 0;
        std::optional<std::shared_ptr<detail::ObjectSlot>> life;
    };
    std::vector<std::shared_ptr<Handler>> _handlers;
    Token _nextToken = 0;
};

}  // namespace engine
