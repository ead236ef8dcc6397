#pragma once
// The level label: "LEVEL 7". Boss and bonus levels show their own titles instead (when given);
// a level scene run without the level manager keeps the scene's text. A title wider than the label's
// rectangle is written in a smaller font.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class LevelNumber : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelNumber>& t);

protected:
    void Start() override;

private:
    void Write(const std::string& value);

    engine::Ref<engine::Text> _text;
    std::string _bossText = "BOSS FIGHT";
    std::string _bonusText = "BONUS LEVEL";
};

}  // namespace game
