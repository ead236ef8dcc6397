// Registers the Ease, LoopType and TweenKind enums that component fields hold, and the TweenPlayer
// component, with the type registry.
#include "engine/tween/TweenTypes.h"

#include "engine/content/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

// Pairs each enumerator's name with its number by hand, then adds the component whose _kind, _ease
// and _loopType fields use these enums.
void RegisterTweenTypes(TypeRegistry& r) {
    r.AddEnum<Ease>(
        "Ease",
        {{"Unset", 0},       {"Linear", 1},      {"InSine", 2},      {"OutSine", 3},       {"InOutSine", 4},
         {"InQuad", 5},      {"OutQuad", 6},     {"InOutQuad", 7},   {"InCubic", 8},       {"OutCubic", 9},
         {"InOutCubic", 10}, {"InQuart", 11},    {"OutQuart", 12},   {"InOutQuart", 13},   {"InQuint", 14},
         {"OutQuint", 15},   {"InOutQuint", 16}, {"InExpo", 17},     {"OutExpo", 18},      {"InOutExpo", 19},
         {"InCirc", 20},     {"OutCirc", 21},    {"InOutCirc", 22},  {"InBack", 23},       {"OutBack", 24},
         {"InOutBack", 25},  {"InElastic", 26},  {"OutElastic", 27}, {"InOutElastic", 28}, {"InBounce", 29},
         {"OutBounce", 30},  {"InOutBounce", 31}});
    r.AddEnum<LoopType>("LoopType", {{"Restart", 0}, {"Yoyo", 1}});
    // The numbers must follow the declaration order in TweenPlayer.h. A kind inserted after Scale
    // would move Rotate from 4 to 5 in the code while this table still said 4, so add new kinds at
    // the end, with a row here.
    r.AddEnum<TweenKind>("TweenKind", {{"Move", 0},
                                       {"LocalMove", 1},
                                       {"AnchorPos", 2},
                                       {"Scale", 3},
                                       {"Rotate", 4},
                                       {"LocalRotate", 5},
                                       {"Fade", 6},
                                       {"Tint", 7},
                                       {"Fill", 8},
                                       {"Float", 9}});
    // Registered under a literal name, separate from the class name, so renaming the class alone
    // leaves the registered name as it was.
    r.AddComponent<TweenPlayer>("TweenPlayer");
}

}  // namespace engine
