#pragma once
// Range-for over two parallel lists as (key, value) pairs of references, for the serialisable maps.
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <class TKey, class TValue, bool IsConst>
class ParallelListIterator {
    using Keys = std::conditional_t<IsConst, const std::vector<TKey>, std::vector<TKey>>;
    using Values = std::conditional_t<IsConst, const std::vector<TValue>, std::vector<TValue>>;
    using ValueRef = std::conditional_t<IsConst, const TValue&, TValue&>;

public:
    using iterator_category = std::forward_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = std::pair<const TKey&, ValueRef>;
    using reference = value_type;

    ParallelListIterator() = default;
    ParallelListIterator(Keys* keys, Values* values, size_t index)
        : _keys(keys), _values(values), _index(index) {}

    /// The key and value at this position, both referring into the lists.
    value_type operator*() const { return value_type((*_keys)[_index], (*_values)[_index]); }
    ParallelListIterator& operator++() {
        ++_index;
        return *this;
    }
    ParallelListIterator operator++(int) {
        ParallelListIterator old = *this;
        ++_index;
        return old;
    }
    friend bool operator==(const ParallelListIterator& a, const ParallelListIterator& b) {
        return a._index == b._index;
    }

private:
    Keys* _keys = nullptr;
    Values* _values = nullptr;
    size_t _index = 0;
};

}  // namespace game
