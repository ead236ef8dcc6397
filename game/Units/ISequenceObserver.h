#pragma once

namespace game {

class ISequenceElement;

/// Told when a level objective is passed.
class ISequenceObserver {
public:
    virtual ~ISequenceObserver() = default;
    virtual void Passed(ISequenceElement* element) = 0;
};

}  // namespace game
