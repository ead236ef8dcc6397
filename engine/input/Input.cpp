// The game-facing input calls, answered from the running input subsystem: only button 0 (the primary
// pointer) has a state, and every call reads false or zero when no subsystem is installed.
#include "engine/input/Input.h"

#include "engine/input/InputSubsystem.h"

namespace engine {

bool Input::GetMouseButton(int button) {
    const InputSubsystem* s = InputSubsystem::Current();
    return button == 0 && s && s->PointerPressed();
}
bool Input::GetMouseButtonDown(int button) {
    const InputSubsystem* s = InputSubsystem::Current();
    return button == 0 && s && s->PointerDown();
}
bool Input::GetMouseButtonUp(int button) {
    const InputSubsystem* s = InputSubsystem::Current();
    return button == 0 && s && s->PointerUp();
}
// The pointer is two-dimensional, so z is filled with 0.
Vector3 Input::MousePosition() {
    const InputSubsystem* s = InputSubsystem::Current();
    return s ? Vector3(s->PointerPosition(), 0) : Vector3(0);
}
bool Input::GetKey(KeyCode key) {
    const InputSubsystem* s = InputSubsystem::Current();
    return s && s->Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    const InputSubsystem* s = InputSubsystem::Current();
    return s && s->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    const InputSubsystem* s = InputSubsystem::Current();
    return s && s->KeyUp(key);
}

}  // namespace engine
