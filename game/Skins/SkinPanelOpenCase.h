#pragma once
// A case holding cards of a locked skin: opening it drops MinKardsReward..MaxKardsReward cards on the
// skin and shows them on the card.
#include "engine/core/Ref.h"
#include "game/Skins/ICaseReward.h"
#include "game/Skins/SkinPanelBase.h"

namespace game {

class SkinPanelOpenCase : public SkinPanelBase, public ICaseReward {
public:
    void Kill() override;
    void Init(engine::Transform* parent) override;
    virtual void InitForCase(const SkinCard& skinKard);
    void Open() override;
    using SkinPanelBase::Init;

    static void Reflect(engine::TypeBuilder<SkinPanelOpenCase>& t);

protected:
    /// Shows the card under its case and starts the later update.
    void Reveal();
    engine::Routine CorLaterUpdate();

    engine::Ref<engine::Transform> _caseParent;
    const SkinCard* _caseCard = nullptr;
};

}  // namespace game
