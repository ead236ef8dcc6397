#include "game/Frame/DownAwaiter.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiSystem.h"
#include "game/Interface/CustomButton.h"

namespace game {

void DownAwaiter::Reflect(engine::TypeBuilder<DownAwaiter>& t) {
    t.Field("_callActionsDelay", &DownAwaiter::_callActionsDelay)
        .Validate([](const DownAwaiter& d, std::vector<std::string>& faults) {
            if (d._callActionsDelay.empty()) faults.push_back("_callActionsDelay needs at least one delay");
            for (float s : d._callActionsDelay)
                if (!(s > 0)) {
                    faults.push_back("_callActionsDelay: every delay must be greater than 0");
                    break;
                }
        });
}

void DownAwaiter::Awake() {
    _instance.Reset(this);
}

void DownAwaiter::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void DownAwaiter::Down(const ActionList& actions, CustomButton* button, engine::PointerEventData& /*data*/) {
    DownAwaiter* self = Instance();
    if (!self || !button || self->_callActionsDelay.empty()) return;
    Up(button);  // a second down without an up replaces the first run instead of doubling it
    const engine::RoutineHandle handle = self->StartCoroutine(self->CorRepeat(actions));
    if (handle.IsRunning()) self->_ids.emplace_back(engine::Ref<CustomButton>(button), handle);
}

engine::Routine DownAwaiter::CorRepeat(ActionList actions) {
    size_t index = 0;
    while (true) {
        // The press stops repeating once it no longer counts as a click (the finger slid away).
        if (engine::UiSystem* ui = engine::UiSystem::Find(); ui && !ui->Events().Pointer().eligibleForClick) co_return;
        co_await engine::WaitForSeconds(_callActionsDelay[index]);
        actions.Invoke();
        index = std::min(index + 1, _callActionsDelay.size() - 1);
    }
}

void DownAwaiter::Up(CustomButton* button) {
    DownAwaiter* self = Instance();
    if (!self) return;
    auto it = std::find_if(self->_ids.begin(), self->_ids.end(),
                           [button](const auto& e) { return e.first.Get() == button; });
    if (it == self->_ids.end()) return;
    const engine::RoutineHandle handle = it->second;
    self->_ids.erase(it);
    self->StopCoroutine(handle);
}

void DownAwaiter::UpAllButtons() {
    DownAwaiter* self = Instance();
    if (!self) return;
    engine::PointerEventData data;
    while (!self->_ids.empty()) {
        CustomButton* button = self->_ids.front().first.Get();
        if (!button) {
            self->StopCoroutine(self->_ids.front().second);
            self->_ids.erase(self->_ids.begin());
            continue;
        }
        const size_t before = self->_ids.size();
        button->OnPointerUp(data);
        // A button set to ignore presses does not end its own run: end it here.
        if (self->_ids.size() == before) Up(button);
    }
}

void DownAwaiter::Update() {
    // Dead entries (the routine ended by itself) are dropped so the count tells what is held.
    std::erase_if(_ids, [](const auto& e) { return !e.second.IsRunning() || !e.first; });
    if (engine::Input::TouchCount() == 0) UpAllButtons();
}

}  // namespace game
