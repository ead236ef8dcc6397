#pragma once
// A text that tells when its content changed, once the layout has measured it (end of the frame),
// so what sits beside it can move.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class CustomText : public engine::Text {
public:
    engine::Event<> TextChanged;
    void SetText(const std::string& text);
    static void Reflect(engine::TypeBuilder<CustomText>& t);

protected:
    void OnEnable() override;

private:
    static engine::Routine CorRaise(engine::Ref<CustomText> self, bool endOfFrame);
};

}  // namespace game
