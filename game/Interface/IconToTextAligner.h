#pragma once
// Keeps an icon just left of a centred text (a coin before "120") as the text grows and shrinks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CustomText;

class IconToTextAligner : public engine::Component {
public:
    void Align();
    static void Reflect(engine::TypeBuilder<IconToTextAligner>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<CustomText> _text;
    float _bias = 12;
};

}  // namespace game
