/*
 * Reset hands the shared Restart no parent and no rewind.
 */
#include "game/Effects/RotatedEffect.h"

namespace game {

void RotatedEffect::Reset() {
    Restart(nullptr, false);
}

}  // namespace game
