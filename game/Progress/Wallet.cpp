/*
 * Keeps the shown balances in step with the progress record. LateStart subscribes to balance
 * changes, pays the pending grants through AddCurrency, saves, and notes the resulting balances as
 * the numbers shown. A later change starts CorMoveCount, which moves the number toward the
 * record's balance frame by frame and saves when it arrives. The remembered numbers serve both as
 * the start of the next count and as the keys that tell the two currencies' routines apart.
 */
#include "game/Progress/Wallet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/Audio/GameSounds.h"
#include "game/Frame/RoutineSupport.h"
#include "game/GameManager/LevelManager.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

void Wallet::Reflect(engine::TypeBuilder<Wallet>& t) {
    t.Field("_bancoteText", &Wallet::_bancoteText)
        .Field("_keysText", &Wallet::_keysText)
        .Field("_moneyDuration", &Wallet::_moneyDuration)
        .Field("_keysDuration", &Wallet::_keysDuration)
        .Validate([](const Wallet& w, std::vector<std::string>& faults) {
            // Written as a negated comparison so that a NaN duration is reported as a fault too.
            if (!(w._moneyDuration > 0)) faults.push_back("_moneyDuration must be above 0");
            if (!(w._keysDuration > 0)) faults.push_back("_keysDuration must be above 0");
        });
}

void Wallet::LateStart() {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!LevelManager::Instance() || !progress) return;
    // Subscribed before the payout, so the grants paid below reach OnCurrencyChanged as well.
    progress->CurrencyAdded.Subscribe(this, &Wallet::OnCurrencyChanged);
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        if (!progress->NotAddedInfo.ContainsKey(slot)) continue;
        NotAddedData& entry = progress->NotAddedInfo[slot];
        if (entry.Value != 0) {
            // An entry of type Skin matches neither branch: it pays nothing and goes when the
            // slots are cleared.
            if (entry.NotAddedType == NotAddedType::Money)
                progress->AddCurrency(CurrencyType::Banknote, entry.Value);
            else if (entry.NotAddedType == NotAddedType::Keys)
                progress->AddCurrency(CurrencyType::Key, entry.Value);
        }
        entry.Value = 0;
    }
    progress->NotAddedInfo.Clear();
    // Paid and cleared in one write: a crash before it leaves both the old balance and the slots.
    ProgressObserver::Save();
    _lastBancnoteCount = static_cast<float>(progress->BanknoteCount());
    _lastKeysCount = static_cast<float>(progress->KeysCount());
    if (_bancoteText) _bancoteText->SetText(std::to_string(progress->BanknoteCount()));
}

void Wallet::OnCurrencyChanged(CurrencyType type, int) {
    if (type != CurrencyType::Banknote && type != CurrencyType::Key) return;
    // One count-up per currency: a new change takes over from the number shown at that moment.
    const void* owner = type == CurrencyType::Banknote ? static_cast<const void*>(&_lastBancnoteCount)
                                                       : static_cast<const void*>(&_lastKeysCount);
    RoutineSupport::StartSupportRoutine(owner,
                                        type == CurrencyType::Banknote ? "WalletBanknote" : "WalletKey",
                                        CorMoveCount(engine::Ref<Wallet>(this), type));
}

// Static and given a Ref instead of using a member's this: the Ref is tested before each pass, so
// the count ends once the wallet is gone.
engine::Routine Wallet::CorMoveCount(engine::Ref<Wallet> self, CurrencyType type) {
    if (!self) co_return;
    const bool money = type == CurrencyType::Banknote;
    const float start = money ? self->_lastBancnoteCount : self->_lastKeysCount;
    float t = 0;
    while (self) {
        ProgressObserver* progress = ProgressObserver::Instance();
        engine::Text* text = money ? self->_bancoteText.Get() : self->_keysText.Get();
        if (!text || !progress) {
            ProgressObserver::Save();
            co_return;
        }
        // The lower bound of 1 ms keeps the division below finite. At 0.8 s and frames of 0.02 s
        // each pass adds 0.025 to t, so a count takes about 40 passes.
        const float duration = std::max(money ? self->_moneyDuration : self->_keysDuration, 1e-3f);
        t += engine::Time::DeltaTime() / duration;
        const float target = static_cast<float>(money ? progress->BanknoteCount() : progress->KeysCount());
        // The target is read again on each pass, so a balance that moves during the count is still
        // met. From 100 to 150 with t at 0.5 this shows 125.
        const float shown = start + std::clamp(t, 0.0f, 1.0f) * (target - start);
        float& last = money ? self->_lastBancnoteCount : self->_lastKeysCount;
        // The counter ticks as its number moves (the sound's own gap spaces the ticks out).
        if (static_cast<int>(shown) != static_cast<int>(last)) GameSounds::Play("CoinCount");
        last = shown;
        text->SetText(std::to_string(static_cast<int>(shown)));
        co_await engine::WaitForEndOfFrame();
        // Tested after the frame has ended, so the final number is set on the text before the
        // routine saves and stops.
        if (t >= 1) {
            ProgressObserver::Save();
            co_return;
        }
    }
}

}  // namespace game
