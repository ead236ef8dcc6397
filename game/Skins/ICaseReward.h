#pragma once
// What a case holds: cards of a locked skin, a whole skin, or banknotes.
namespace engine {
class Transform;
}

namespace game {

class ICaseReward {
public:
    virtual ~ICaseReward() = default;
    /// Switches the content off (the case is refilled).
    virtual void Kill() = 0;
    /// Grants the content and shows it.
    virtual void Open() = 0;
    /// Places the content inside a case.
    virtual void Init(engine::Transform* parent) = 0;
};

}  // namespace game
