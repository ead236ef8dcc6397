#pragma once
// Overrides how a layout group sizes this element, or keeps it out of the layout.
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

class LayoutElement final : public Component {
public:
    static void Reflect(TypeBuilder<LayoutElement>& t);
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool v) { _ignoreLayout = v; }
    /// Below 0: not set.
    float PreferredWidth() const { return _preferredWidth; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredSize(float w, float h) {
        _preferredWidth = w;
        _preferredHeight = h;
    }

private:
    bool _ignoreLayout = false;
    float _preferredWidth = -1;
    float _preferredHeight = -1;
};

}  // namespace engine
