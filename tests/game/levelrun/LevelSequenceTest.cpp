// The level's objectives in guidance order: the edge arrow points at the buttons first (the last
// added), then, once they are pressed, at the prison.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelSequence.h"
#include "game/Finish/Prison.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Navigation/Arrow.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/gamemanager/LevelTestSupport.h"

namespace {

// Loads the real Level1 from the repository's content, adds two door buttons to it, presses them
// one after the other and follows where the arrow points. The level sequence holds the open
// objectives; pressing a button takes it out and the arrow moves to the next. The runtime loads
// scenes through the library, which is also registered as the current one, so it has to exist
// before the scene is loaded.
class LevelSequenceTest : public leveltest::LevelTest {
protected:
    LevelSequenceTest() {
        library = std::make_unique<engine::ContentLibrary>(std::string(RAGLINE_SOURCE_DIR) + "/content");
        engine::ContentLibrary::SetCurrent(library.get());
        EXPECT_TRUE(library->LoadBuild());
        runtime->SetSceneLoader(library->Loader());
    }
    ~LevelSequenceTest() override {
        // The registered pointer does not own the library, so it is cleared here, before the
        // member that does is destroyed.
        engine::ContentLibrary::SetCurrent(nullptr);
        game::GameplayLinks::Reset();
    }
    int Level1() const {
        for (size_t i = 0; i < library->Scenes().size(); ++i)
            if (library->Scenes()[i].name == "Level1") return static_cast<int>(i);
        return -1;
    }
    game::ButtonBehaviour* AddButton(const engine::Vector3& at) {
        engine::Prefab prefab = library->LoadPrefab("templates/traps/ButtonDoor.json");
        engine::GameObject* copy = engine::Instantiate(prefab);
        copy->transform()->SetPosition(at);
        // The button component is looked for in the children too, since it need not sit on the
        // template's root.
        return copy->GetComponentInChildren<game::ButtonBehaviour>();
    }

    std::unique_ptr<engine::ContentLibrary> library;
};

TEST_F(LevelSequenceTest, ArrowPointsAtEachButtonThenAtThePrison) {
    ASSERT_TRUE(runtime->LoadSceneNow(Level1()));
    game::ButtonBehaviour* first = AddButton({-30, 20, 0});
    game::ButtonBehaviour* second = AddButton({-40, 20, 0});
    ASSERT_TRUE(first && second);
    Frames(2);
    game::Arrow* arrow = game::Arrow::Instance();
    game::LevelSequence* sequence = game::LevelSequence::Instance();
    ASSERT_TRUE(arrow && sequence);
    game::Prison* prison = game::GeneralObjects::Instance()->Prison();
    ASSERT_TRUE(prison);
    // Two added buttons and the prison; this counts on Level1 bringing no other objective of its
    // own.
    ASSERT_EQ(sequence->Sequence().size(), 3u);
    EXPECT_EQ(arrow->Target(), second->GetTransfrom()) << "the last button added comes first";

    engine::GameObject* presser = engine::GameObject::Create("presser");
    // The layer is set before the presser is handed to a button.
    presser->SetLayer(game::UnitLayers::PressesButtons);
    second->ActivateButton(presser);
    // No frame runs after the press, so the arrow has to be retargeted within ActivateButton
    // itself.
    EXPECT_EQ(arrow->Target(), first->GetTransfrom());
    first->ActivateButton(presser);
    EXPECT_EQ(arrow->Target(), prison->GetTransfrom()) << "with the buttons pressed, the prison";
    EXPECT_EQ(sequence->Sequence().size(), 1u);
}

}  // namespace
