/*
 * Pays rewards through numbered pending slots kept in ProgressObserver. Create() fills a slot,
 * saves and starts the icons; OnFirstElementReached() empties the slot, adds the currency and
 * saves again. The slot is the only record of what is owed, and a value of 0 means it is settled.
 * Packs and skins leave this path early and go to the case panel without touching a slot.
 */
#include "game/Rewrds/RewardCreator.h"
#include "game/Skins/OpencaseRewardPanel.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Interface/UIExplosion.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

namespace {
// Text for the event log; a type that is neither keys nor a skin is written as money.
const char* TypeText(NotAddedType type) {
    return type == NotAddedType::Keys ? "Keys" : type == NotAddedType::Skin ? "Skin" : "Money";
}
}  // namespace

void RewardCreator::Reflect(engine::TypeBuilder<RewardCreator>& t) {
    t.Field("_moneyTemplate", &RewardCreator::_moneyTemplate)
        .Field("_cardTemplate", &RewardCreator::_cardTemplate)
        .Field("_uIExplosion", &RewardCreator::_uIExplosion)
        .Field("_walletPoint", &RewardCreator::_walletPoint)
        .Field("_cardWalletPoint", &RewardCreator::_cardWalletPoint)
        .Field("_moneyCount", &RewardCreator::_moneyCount)
        .Field("_maxKeyIcons", &RewardCreator::_maxKeyIcons);
}

void RewardCreator::Awake() {
    _instance.Reset(this);
}

void RewardCreator::OnDestroy() {
    // Only the registered creator clears the pointer, so destroying an older one cannot unregister
    // its replacement.
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

void RewardCreator::Create(RewardType rewardType, int value, engine::Transform* pointFrom, int number) {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress) return;
    if (rewardType != RewardType::Keys && rewardType != RewardType::Money) {
        // Cases and skins are opened on the free-case panel; written here as banknotes they would pay
        // "1 case" as one banknote.
        if (OpencaseRewardPanel* cases = OpencaseRewardPanel::Instance()) {
            if (rewardType == RewardType::Packs)
                cases->Show(value);
            else
                cases->ShowOneSkin();
            return;
        }
        engine::Log::Warning("A reward of {0} {1} has no case panel to open on", value,
                             rewardType == RewardType::Packs ? "cases" : "skins");
        return;
    }
    const NotAddedData entry(rewardType == RewardType::Keys ? NotAddedType::Keys : NotAddedType::Money,
                             value);
    if (progress->NotAddedInfo.ContainsKey(number)) {
        // An earlier grant still waiting in this slot is paid now rather than written over.
        NotAddedData& waiting = progress->NotAddedInfo[number];
        // With 50 banknotes waiting in the slot and a new grant of 3 keys, the 50 are added here
        // and the slot then holds the 3 keys. A slot already settled holds 0 and is simply
        // refilled.
        if (waiting.Value != 0 && waiting.NotAddedType != NotAddedType::Skin)
            progress->AddCurrency(
                waiting.NotAddedType == NotAddedType::Keys ? CurrencyType::Key : CurrencyType::Banknote,
                waiting.Value);
        waiting = entry;
    } else {
        progress->NotAddedInfo.Add(number, entry);
    }
    // Saved now: a grant whose icons are still in the air when the game is closed is paid next time.
    ProgressObserver::Save();
    // The callback may come after this component is gone; the Ref then makes it do nothing, and
    // the amount stays in the saved slot.
    engine::Ref<RewardCreator> self(this);
    auto reached = [self](int n) {
        if (self) self->OnFirstElementReached(n);
    };
    // With nothing to fly, the grant is settled at once by the same method, so the slot is emptied
    // and saved as after a flight.
    if (!_uIExplosion) {
        OnFirstElementReached(number);
        return;
    }
    if (rewardType == RewardType::Keys) {
        _uIExplosion->SetFrom(pointFrom);
        _uIExplosion->SetTo(_cardWalletPoint.Get());
        // The icon count does not affect the payment: with a maximum of 10, 3 keys fly as 3 icons
        // and 25 as 10. The inner max keeps the upper bound at 1 or more, since std::clamp
        // requires that it not be below the lower one.
        _uIExplosion->SetElementsCount(std::clamp(value, 1, std::max(1, _maxKeyIcons)));
        _uIExplosion->SetTemplate(_cardTemplate);
    } else {
        _uIExplosion->SetFrom(pointFrom);
        _uIExplosion->SetTo(_walletPoint.Get());
        _uIExplosion->SetElementsCount(_moneyCount);
        _uIExplosion->SetTemplate(_moneyTemplate);
    }
    _uIExplosion->Explose(reached, number);
}

// The callback carries only the slot number, so it pays whatever the slot holds on arrival, not
// the amount it set out with.
void RewardCreator::OnFirstElementReached(int number) {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress || !progress->NotAddedInfo.ContainsKey(number)) return;
    NotAddedData& entry = progress->NotAddedInfo[number];
    // Already paid (by a wallet, or a second callback): nothing more to add.
    if (entry.Value == 0) return;
    const int value = entry.Value;
    const NotAddedType type = entry.NotAddedType;
    // Emptied before the currency is added, so a repeated call finds nothing owed. The amount is
    // copied first because `entry` refers to the slot itself.
    entry.Value = 0;
    if (type == NotAddedType::Keys)
        progress->AddCurrency(CurrencyType::Key, value);
    else if (type == NotAddedType::Money)
        progress->AddCurrency(CurrencyType::Banknote, value);
    ProgressObserver::Save();
    engine::EventLog::Record("RewardFlown", {{"type", TypeText(type)}, {"amount", value}, {"slot", number}});
}

}  // namespace game
