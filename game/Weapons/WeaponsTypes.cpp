/*
 * Hands the registry the types of this module, each paired with the string that names it.
 * Components, the card struct and the reward enum go through separate calls, since the registry
 * treats them differently. The enum's entries carry their numbers explicitly, running from 0 to
 * 27, so the order of the list does not decide them.
 */
#include "game/Weapons/WeaponsTypes.h"

#include "engine/content/Reflection.h"
#include "game/SDKIntegration/AdRewardType.h"
#include "game/Skins/CardManager.h"
#include "game/Skins/SkinCard.h"
#include "game/Weapons/ColorPainter.h"
#include "game/Weapons/MeshPainter.h"
#include "game/Weapons/RandomPhrases.h"
#include "game/Weapons/Staff.h"
#include "game/Weapons/StaffController.h"
#include "game/Weapons/WeaponStaff.h"

namespace game {

// Staff and MeshPainter are abstract, with pure virtual methods, yet they are registered beside
// the classes that derive from them.
void RegisterWeaponsTypes(engine::TypeRegistry& r) {
    // Weapons
    r.AddComponent<Staff>("Staff");
    // Its Reflect names Staff as the base and adds only the muzzle transform.
    r.AddComponent<WeaponStaff>("WeaponStaff");
    // Its one reflected field is the list of weapons; the selection and the unit are run-time
    // state.
    r.AddComponent<StaffController>("StaffController");
    // Unit dressing
    r.AddComponent<MeshPainter>("MeshPainter");
    // Adds no field of its own: the renderers it paints come from the reflected list in
    // MeshPainter.
    r.AddComponent<ColorPainter>("ColorPainter");
    r.AddComponent<RandomPhrases>("RandomPhrases");
    // The skins' cards, which hold the hero's lines
    r.AddEnum<AdRewardType>("AdRewardType", {{"revive", 0},
                                             {"multiply", 1},
                                             {"skin", 2},
                                             {"skin_1", 3},
                                             {"skin_2", 4},
                                             {"skin_3", 5},
                                             {"coins_1", 6},
                                             {"coins_2", 7},
                                             {"coins_3", 8},
                                             {"bonus_level", 9},
                                             {"upgrade_attack", 10},
                                             {"upgrade_def", 11},
                                             {"upgrade_speed", 12},
                                             {"upgrade_spawn", 13},
                                             {"upgrade_hp", 14},
                                             {"upgrade_income", 15},
                                             {"other", 16},
                                             {"win_screen_coinsx2", 17},
                                             {"lab_upgrade", 18},
                                             {"win_screen_getSkin", 19},
                                             {"daily_claimx3", 20},
                                             {"daily_restore", 21},
                                             {"daily", 22},
                                             {"milestone", 23},
                                             {"open_case", 24},
                                             {"more_money_finish", 25},
                                             {"more_cards_menu", 26},
                                             {"more_cards_finish", 27}});
    // A plain struct rather than a component, hence the different call.
    r.AddStruct<SkinCard>("SkinCard");
    r.AddComponent<CardManager>("CardManager");
}

}  // namespace game
