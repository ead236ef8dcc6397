// The sequence handle's building calls (append, join, insert, intervals, callbacks), passed to its
// timeline; a tween it cannot take (the sequence started, or the tween nested already) is warned about.
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {
// Forwards each building call to the SequenceCore behind the handle and returns the handle for
// chaining. The cast yields null for an empty handle, a killed core or a core that isn't a
// sequence, and the calls then do nothing. Placement rules, such as raising a negative start to 0,
// belong to the core.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return core && core->active ? dynamic_cast<detail::SequenceCore*>(core.get()) : nullptr;
}
// Stays quiet for an empty or killed tween, which the core turns down as well.
void Refused(const Tween& t) {
    if (t.Core() && t.Core()->active)
        Log::Warning("A tween can't be added to this sequence (started, or nested already)");
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = AsSequence(_core)) {
        const float at = s->Duration();
        if (!s->Insert(at, tween.Core())) Refused(tween);
    }
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = AsSequence(_core)) {
        // The core's Join returns nothing, so an unchanged entry count is the sign of a refusal.
        const size_t before = s->Entries().size();
        s->Join(tween.Core());
        if (s->Entries().size() == before) Refused(tween);
    }
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* s = AsSequence(_core))
        if (!s->Insert(atSeconds, tween.Core())) Refused(tween);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = AsSequence(_core)) s->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = AsSequence(_core)) s->PrependInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback takes no time: after a 0.2 s tween it sits at 0.2, and so does the next appended
    // tween.
    if (auto* s = AsSequence(_core)) s->InsertCallback(s->Duration(), std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* s = AsSequence(_core)) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
