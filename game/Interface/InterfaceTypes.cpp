/*
 * Fills the type registry and the action table for the level's interface. Structs and components
 * are added to the registry passed in, each under a string name, while the actions go to
 * ActionMethods and pair a type and a name with a member function. Code can then reach a
 * component's action without knowing its class, as NextButton does when it hides its reward panel.
 * The quoted names are the lookup keys, so a method can be renamed in C++ while its string, odd
 * spelling included, stays the same.
 */
#include "game/Interface/InterfaceTypes.h"

#include "engine/content/Reflection.h"
#include "game/Frame/DownAwaiter.h"
#include "game/GameManager/LevelController.h"
#include "game/Inputs/AdaptiveScreen.h"
#include "game/Interface/ActionList.h"
#include "game/Interface/BackButtonObserver.h"
#include "game/Interface/BossPanel.h"
#include "game/Interface/BounceTween.h"
#include "game/Interface/BounceTweenNew.h"
#include "game/Interface/CustomButton.h"
#include "game/Interface/CustomText.h"
#include "game/Interface/DynamicPanel.h"
#include "game/Interface/FinishPanel.h"
#include "game/Interface/FinishText.h"
#include "game/Interface/GameplayIneterface.h"
#include "game/Interface/HomeButton.h"
#include "game/Interface/IconToTextAligner.h"
#include "game/Interface/Interface.h"
#include "game/Interface/KillCounter.h"
#include "game/Interface/LevelNumber.h"
#include "game/Interface/LocalBiasTween.h"
#include "game/Interface/NextButton.h"
#include "game/Interface/PanelsController.h"
#include "game/Interface/PauseButton.h"
#include "game/Interface/PausePanel.h"
#include "game/Interface/PingPongMoveTween.h"
#include "game/Interface/PingPongScaleTween.h"
#include "game/Interface/ResumeButton.h"
#include "game/Interface/SafeArea.h"
#include "game/Interface/ShowHideAnimatedPanel.h"
#include "game/Interface/ShowHideTweenPanel.h"
#include "game/Interface/ShowIconTween.h"
#include "game/Interface/TweenController.h"
#include "game/Interface/UIExplosion.h"
#include "game/Interface/UIExplosiveElement.h"
#include "game/Interface/UIMoveTween.h"
#include "game/Interface/VibrateButton.h"
#include "game/Tutorials/MoveTutorial.h"
#include "game/Tutorials/Pointer.h"
#include "game/Tutorials/QuestsTutorial.h"
#include "game/Tutorials/TutorialController.h"

namespace game {

void RegisterInterfaceTypes(engine::TypeRegistry& r) {
    // These are plain values held inside components rather than components themselves: ActionList,
    // for one, is the type of NextButton's reflected _saveActions field.
    r.AddStruct<ActionCall>("ActionCall");
    r.AddStruct<ActionList>("ActionList");
    r.AddStruct<BossSprites>("BossSprites");
    // Panels and buttons
    r.AddComponent<DownAwaiter>("DownAwaiter");
    r.AddComponent<CustomButton>("CustomButton");
    r.AddComponent<ShowHidePanel>("ShowHidePanel");
    r.AddComponent<ShowHideAnimatedPanel>("ShowHideAnimatedPanel");
    r.AddComponent<ShowHideTweenPanel>("ShowHideTweenPanel");
    r.AddComponent<PanelsController>("PanelsController");
    r.AddComponent<BackButtonObserver>("BackButtonObserver");
    r.AddComponent<GameplayIneterface>("GameplayIneterface");
    // FinishText, KillCounter and NextButton name this type as their base in Reflect.
    r.AddComponent<InterfaceElement>("InterfaceElement");
    r.AddComponent<PauseButton>("PauseButton");
    r.AddComponent<PausePanel>("PausePanel");
    r.AddComponent<ResumeButton>("ResumeButton");
    r.AddComponent<VibrateButton>("VibrateButton");
    r.AddComponent<HomeButton>("HomeButton");
    r.AddComponent<DynamicPanel>("DynamicPanel");
    r.AddComponent<SafeArea>("SafeArea");
    r.AddComponent<AdaptiveScreen>("AdaptiveScreen");
    // The level screen
    r.AddComponent<Interface>("Interface");
    r.AddComponent<FinishPanel>("FinishPanel");
    r.AddComponent<FinishText>("FinishText");
    r.AddComponent<KillCounter>("KillCounter");
    r.AddComponent<LevelNumber>("LevelNumber");
    r.AddComponent<NextButton>("NextButton");
    r.AddComponent<BossPanel>("BossPanel");
    // Motion
    r.AddComponent<BounceTween>("BounceTween");
    r.AddComponent<BounceTweenNew>("BounceTweenNew");
    r.AddComponent<LocalBiasTween>("LocalBiasTween");
    r.AddComponent<UIMoveTween>("UIMoveTween");
    r.AddComponent<PingPongMoveTween>("PingPongMoveTween");
    r.AddComponent<PingPongScaleTween>("PingPongScaleTween");
    r.AddComponent<ShowIconTween>("ShowIconTween");
    r.AddComponent<TweenController>("TweenController");
    r.AddComponent<UIExplosion>("UIExplosion");
    r.AddComponent<UIExplosiveElement>("UIExplosiveElement");
    r.AddComponent<CustomText>("CustomText");
    r.AddComponent<IconToTextAligner>("IconToTextAligner");
    // Guidance
    r.AddComponent<Pointer>("Pointer");
    r.AddComponent<MoveTutorial>("MoveTutorial");
    r.AddComponent<TutorialController>("TutorialController");
    r.AddComponent<QuestsTutorial>("QuestsTutorial");

    // What buttons and panels may do, by name in content.
    ActionMethods::Register<ShowHidePanel>("Show", &ShowHidePanel::Show);
    // An action belongs to its type as well as its name, so "Hide" can be registered again below
    // for NextButton, FinishText and several tweens, each with its own method.
    ActionMethods::Register<ShowHidePanel>("Hide", &ShowHidePanel::Hide);
    ActionMethods::Register<ShowHideAnimatedPanel>("ShowEmmidiete", &ShowHideAnimatedPanel::ShowEmmidiete);
    ActionMethods::Register<ShowHideAnimatedPanel>("ShowFromSide", &ShowHideAnimatedPanel::ShowFromSide);
    ActionMethods::Register<ShowHideAnimatedPanel>("HideToSideFromSide", &ShowHideAnimatedPanel::HideToSideFromSide);
    // Only these three methods of GameplayIneterface are offered as actions. Its Show and Hide,
    // which raise Shown and Hidden, are not registered here, so they are reached from code.
    ActionMethods::Register<GameplayIneterface>("HideCurrentPanel", &GameplayIneterface::HideCurrentPanel);
    ActionMethods::Register<GameplayIneterface>("ShowTutorial", &GameplayIneterface::ShowTutorial);
    ActionMethods::Register<GameplayIneterface>("HideTutorial", &GameplayIneterface::HideTutorial);
    ActionMethods::Register<VibrateButton>("SetVibration", &VibrateButton::SetVibration);
    // Show runs OnLevelWin again, so whatever is bound to it rebuilds the button with the win's
    // actions and label, even if the level was lost.
    ActionMethods::Register<NextButton>("Show", &NextButton::Show);
    ActionMethods::Register<NextButton>("Hide", &NextButton::Hide);
    ActionMethods::Register<NextButton>("MoveAtReward", &NextButton::MoveAtReward);
    // FinishText offers no "Show": its title comes in by itself when the level is won or lost.
    ActionMethods::Register<FinishText>("Hide", &FinishText::Hide);
    ActionMethods::Register<BounceTween>("Show", &BounceTween::Show);
    ActionMethods::Register<BounceTween>("Hide", &BounceTween::Hide);
    ActionMethods::Register<BounceTweenNew>("Show", &BounceTweenNew::Show);
    ActionMethods::Register<BounceTweenNew>("Hide", &BounceTweenNew::Hide);
    // Both actions drive one sequence, forwards for Show and backwards for Hide.
    ActionMethods::Register<LocalBiasTween>("Show", &LocalBiasTween::Show);
    ActionMethods::Register<LocalBiasTween>("Hide", &LocalBiasTween::Hide);
    // From here to ShowIconTween each motion offers a single action, so binding the opposite one,
    // such as "Show" on UIMoveTween, finds nothing registered here.
    ActionMethods::Register<UIMoveTween>("Hide", &UIMoveTween::Hide);
    ActionMethods::Register<PingPongMoveTween>("Play", &PingPongMoveTween::Play);
    ActionMethods::Register<PingPongScaleTween>("Play", &PingPongScaleTween::Play);
    ActionMethods::Register<ShowIconTween>("Show", &ShowIconTween::Show);
    // LevelController has its actions registered here but is not added as a component in this
    // function. The same methods are also called directly from code: the back key uses the two
    // pause calls, HomeButton uses DefeetImmediate, and NextButton uses RestartLevel and
    // NextLevel. A change to any of them therefore affects both routes.
    ActionMethods::Register<LevelController>("SetPauseOn", &LevelController::SetPauseOn);
    ActionMethods::Register<LevelController>("SetPauseOff", &LevelController::SetPauseOff);
    ActionMethods::Register<LevelController>("DefeetImmediate", &LevelController::DefeetImmediate);
    ActionMethods::Register<LevelController>("RestartLevel", &LevelController::RestartLevel);
    ActionMethods::Register<LevelController>("NextLevel", &LevelController::NextLevel);
}

}  // namespace game
