#pragma once
// References from content to shared data: `Asset<T>` (a data asset file, one shared instance per
// file) and `Prefab` (a template file that can be instantiated).
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct TemplateData;  // a parsed template, owned by the content library
}

template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::shared_ptr<T> value, std::string path = "")
        : _value(std::move(value)), _path(std::move(path)) {}

    T* Get() const { return _value.get(); }
    T* operator->() const { return _value.get(); }
    T& operator*() const { return *_value; }
    explicit operator bool() const { return _value != nullptr; }
    const std::shared_ptr<T>& Shared() const { return _value; }
    /// Content path of the asset file ("" for an asset made in code).
    const std::string& Path() const { return _path; }
    void Set(std::shared_ptr<T> value, std::string path) {
        _value = std::move(value);
        _path = std::move(path);
    }

private:
    std::shared_ptr<T> _value;
    std::string _path;
};

class Prefab {
public:
    Prefab() = default;
    explicit operator bool() const { return _data != nullptr; }
    const std::string& Path() const { return _path; }
    const std::shared_ptr<const detail::TemplateData>& Data() const { return _data; }
    void Set(std::shared_ptr<const detail::TemplateData> data, std::string path) {
        _data = std::move(data);
        _path = std::move(path);
    }

private:
    std::shared_ptr<const detail::TemplateData> _data;
    std::string _path;
};

}  // namespace engine
