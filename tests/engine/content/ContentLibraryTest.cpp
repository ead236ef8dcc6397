/*
 * Checks content loading from JSON text to live objects, and the checker that reports faults in
 * such files. The loading tests write templates, settings and a scene, open the scene or
 * instantiate a template, then compare fields, references and wake counts on the resulting
 * objects. The checker tests run a separate library over the folder and compare the file, JSON
 * path and message of what it reports. Ids are local to the file that writes them; a path such as
 * "10/5/2" steps through instance 10, then instance 5 inside it, to id 2. The type registry and
 * the spawn counter outlive a single test, so tests that use the counter reset it first.
 */
#include "ContentFixture.h"
#include "engine/core/Log.h"

using namespace contenttest;
using engine::GameObject;

namespace {

// Other files reach into this template by its ids: 2 is the Probe, 3 the Head, 4 the Other on the
// Head. The Probe refers to itself and to the Head, which shows whether references stay inside
// their own copy. Health 4 and value 7 differ from the code defaults 3 and 0, so a field that was
// not read is noticed.
const char* kTemplateGuard = R"({
  "template": "Guard",
  "root": {
    "id": 1, "name": "Guard", "layer": 9,
    "components": [{"type": "Probe", "id": 2, "_maxHealh": 4, "_buddy": {"ref": 2}, "_target": {"ref": 3}}],
    "children": [
      {"id": 3, "name": "Head", "position": [0, 1.5, 0], "components": [{"type": "Other", "id": 4, "value": 7}]}
    ]
  }
})";

/// Makes a copy of its template on Awake, as a pool filled at once does.
class Spawner : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Spawner>& t) { t.Field("_spawn", &Spawner::_spawn); }
    engine::Prefab _spawn;
    // Shared by all Spawners in the process, so a test sets it to 0 before it counts.
    static inline int made = 0;

protected:
    void Awake() override {
        // Counted before the nested copy is asked for, so the copy that asks is included even when
        // its request is refused.
        ++made;
        // An empty _spawn ends a chain of templates here.
        if (_spawn) engine::Instantiate(_spawn);
    }
};

// With an empty `spawns` the _spawn field is left out altogether, not written as an empty name.
// SpawnerTemplate("C", "") gives a root named C whose one component is {"type": "Spawner", "id":
// 2}.
std::string SpawnerTemplate(const std::string& name, const std::string& spawns) {
    return R"({"template": ")" + name + R"(", "root": {"id": 1, "name": ")" + name +
           R"(", "components": [{"type": "Spawner", "id": 2)" +
           (spawns.empty() ? std::string() : R"(, "_spawn": {"template": ")" + spawns + R"("})") + "}]}}";
}

}  // namespace

// Puts a value into each field Probe reflects, then reads the live objects. A names its enum value
// while B gives a number, and the references cover an object id, a component id and null.
TEST_F(ContentTest, SceneFieldsOfEveryKindReadAsWritten) {
    // The asset and the template must be on disk before the scene that names them is loaded.
    Write("settings/Tuning.json", R"({"asset": "Tuning", "fields": {"level": 3, "title": "hard"}})");
    Write("templates/Guard.json", kTemplateGuard);
    WriteScene(R"([
      {"id": 1, "name": "A", "tag": "Player", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
       "components": [{"type": "Probe", "id": 2,
         "_maxHealh": 5, "_speed": 0.25, "_label": "hero", "_kind": "Range", "_offset": [1, 2, 3],
         "_turn": [0, 0, 90], "_tint": "#ff800080", "_stats": {"hp": 9, "marks": [1, 2, 3]},
         "_target": {"ref": 3}, "_buddy": {"ref": 4}, "_team": [{"ref": 2}, {"ref": 3}, null],
         "_spawn": {"template": "templates/Guard.json"}, "_tuning": {"asset": "settings/Tuning.json"}}]},
      {"id": 3, "name": "B", "components": [{"type": "Probe", "id": 4, "_kind": 0}]}
    ])");
    ASSERT_TRUE(LoadFirstScene());

    GameObject* a = Find("A");
    GameObject* b = Find("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Tag(), "Player");
    EXPECT_EQ(a->Layer(), 8);
    EXPECT_FLOAT_EQ(a->transform()->LocalPosition().y, 2);
    // The file gives scale as the single number 2, which has to reach the z axis too.
    EXPECT_FLOAT_EQ(a->transform()->LocalScale().z, 2);
    // Angles are compared with a tolerance because they pass through a quaternion and back, which
    // costs some precision.
    EXPECT_NEAR(a->transform()->LocalEulerAngles().y, 90, 1e-3);
    auto* p = a->GetComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->_maxHealh, 5);
    EXPECT_FLOAT_EQ(p->_speed, 0.25f);
    EXPECT_EQ(p->_label, "hero");
    EXPECT_EQ(p->_kind, Kind::Range);
    EXPECT_EQ(p->_offset, engine::Vector3(1, 2, 3));
    EXPECT_NEAR(engine::math::ToEuler(p->_turn).z, 90, 1e-3);
    // "#ff800080" is read as red, green, blue, alpha: the second and fourth pairs are hex 80, that
    // is 128, so green and alpha are both 128/255.
    EXPECT_FLOAT_EQ(p->_tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(p->_tint.a, 128 / 255.0f);
    EXPECT_EQ(p->_stats.hp, 9);
    EXPECT_FLOAT_EQ(p->_stats.speed, 2);  // not in the file: keeps the code default
    EXPECT_EQ(p->_stats.marks, (std::vector<int>{1, 2, 3}));
    // An object id, a component id, and an object id given for a component reference.
    EXPECT_EQ(p->_target.Get(), b);
    EXPECT_EQ(p->_buddy.Get(), b->GetComponent<Probe>());
    // The null entry keeps its place in the list, so the size is 3 and not 2.
    ASSERT_EQ(p->_team.size(), 3u);
    EXPECT_EQ(p->_team[0].Get(), p);
    EXPECT_EQ(p->_team[1].Get(), b->GetComponent<Probe>());
    EXPECT_EQ(p->_team[2].Get(), nullptr);
    EXPECT_TRUE(p->_spawn);
    ASSERT_TRUE(p->_tuning);
    EXPECT_EQ(p->_tuning->level, 3);
    EXPECT_EQ(p->_tuning->title, "hard");
    // Fields were in place before Awake; the whole scene woke once.
    EXPECT_EQ(p->healthAtAwake, 5);
    // B stands after A in the file, yet A's reference to it was already set when A woke.
    // References across the scene are therefore resolved before the first Awake, not object by
    // object.
    EXPECT_TRUE(p->buddyAtAwake);
    EXPECT_EQ(p->awakeCount, 1);
    EXPECT_EQ(_runtime.ActiveScene()->Kind(), "regular");
}

// Two components and a direct load name the same file and must end up with the same address.
// Comparing the level alone would prove nothing, since separate reads would give 1 as well.
TEST_F(ContentTest, AnAssetIsOneSharedInstancePerFile) {
    Write("settings/Tuning.json", R"({"asset": "Tuning", "fields": {"level": 1}})");
    WriteScene(R"([
      {"name": "A", "components": [{"type": "Probe", "_tuning": {"asset": "settings/Tuning.json"}}]},
      {"name": "B", "components": [{"type": "Probe", "_tuning": {"asset": "settings/Tuning.json"}}]}
    ])");
    ASSERT_TRUE(LoadFirstScene());
    auto* a = Find("A")->GetComponent<Probe>();
    auto* b = Find("B")->GetComponent<Probe>();
    EXPECT_EQ(a->_tuning.Get(), b->_tuning.Get());
    EXPECT_EQ(a->_tuning.Get(), _library->LoadAsset<Tuning>("settings/Tuning.json").Get());
}

// One file named where two kinds of asset are expected: the kind it is not is refused, whichever
// was read first and whether or not the checker read the file before.
TEST_F(ContentTest, AnAssetReadAsOneKindIsNotHandedOutAsAnother) {
    // RegisterTestTypes leaves Stats out because a nested field needs no registered name; an asset
    // file names its type, so it does. The registration stays in the registry after this test.
    engine::TypeRegistry::Instance().AddStruct<Stats>("Stats");
    Write("settings/Tuning.json", R"({"asset": "Tuning", "fields": {"level": 1}})");
    Write("settings/Stats.json", R"({"asset": "Stats", "fields": {"hp": 9}})");
    // The empty scene is there to get a working _library; the assets are loaded by hand below.
    WriteScene("[]");
    ASSERT_TRUE(LoadFirstScene());
    // Makes the checker read this file before it is loaded, while Tuning.json is left unchecked,
    // so both histories are covered.
    EXPECT_TRUE(_library->CheckFile("settings/Stats.json").empty());
    engine::LogCapture log;
    EXPECT_FALSE(_library->LoadAsset<Tuning>("settings/Stats.json"));
    EXPECT_TRUE(log.Contains("\"settings/Stats.json\" is a Stats, not a Tuning", engine::LogLevel::Error));
    // This load as the right kind comes first, so the request for Stats below meets a file already
    // handed out as a Tuning.
    ASSERT_TRUE(_library->LoadAsset<Tuning>("settings/Tuning.json"));
    log.Clear();
    EXPECT_FALSE(_library->LoadAsset<Stats>("settings/Tuning.json"));
    EXPECT_TRUE(log.Contains("\"settings/Tuning.json\" is a Tuning, not a Stats", engine::LogLevel::Error));
    // The earlier refusal must not spoil the file: asked for as its own kind it still loads, with
    // its hp of 9.
    EXPECT_EQ(_library->LoadAsset<Stats>("settings/Stats.json")->hp, 9);
}

// Follows one value through three files. Guard.json says health 4, the squad's override makes it
// 6, and the scene's override on instance 10 makes it 8; instance 20 stops at 6. Applying the
// overrides from the outside in would leave 6 on both.
TEST_F(ContentTest, NestedTemplatesTakeOverridesInnerFirstAndReferencesResolveInTheirOwnFile) {
    Write("templates/Guard.json", kTemplateGuard);
    // A squad holds a guard instance and overrides its health; the scene overrides it again.
    Write("templates/Squad.json", R"({
      "template": "Squad",
      "root": {"id": 1, "name": "Squad", "components": [{"type": "Probe", "id": 2, "_buddy": {"ref": "5/2"}}],
               "children": [{"id": 5, "template": "templates/Guard.json", "name": "Leader",
                             "overrides": {"2": {"_maxHealh": 6, "_label": "squad"}, "3": {"name": "Helmet"}}}]}
    })");
    // Override keys are id paths into the instance: "5/2" is the Probe of the guard the squad
    // holds as 5. Watcher goes one step further out, so "10/5/2" picks that Probe in the first
    // squad and "20/5/3" the Head in the second.
    WriteScene(R"([
      {"id": 1, "name": "Boss", "components": [{"type": "Probe", "id": 2, "_maxHealh": 50}]},
      {"id": 10, "template": "templates/Squad.json", "position": [5, 0, 0],
       "overrides": {"5/2": {"_maxHealh": 8, "_target": {"ref": 1}}, "5/4": {"value": 1}}},
      {"id": 20, "template": "templates/Squad.json", "name": "Second"},
      {"name": "Watcher", "components": [{"type": "Probe", "_buddy": {"ref": "10/5/2"}, "_target": {"ref": "20/5/3"}}]}
    ])");
    ASSERT_TRUE(LoadFirstScene());

    GameObject* squad = Find("Squad");
    GameObject* second = Find("Second");
    ASSERT_TRUE(squad && second);
    // A position written on the instance moves the template's root.
    EXPECT_FLOAT_EQ(squad->transform()->Position().x, 5);
    GameObject* leader = squad->ChildObject(0);
    GameObject* secondLeader = second->ChildObject(0);
    ASSERT_EQ(leader->Name(), "Leader");
    auto* guard = leader->GetComponent<Probe>();
    auto* secondGuard = secondLeader->GetComponent<Probe>();
    EXPECT_EQ(guard->_maxHealh, 8);                 // the scene's override wins over the squad's
    EXPECT_EQ(guard->_label, "squad");              // the squad's override stays where the scene says nothing
    EXPECT_EQ(secondGuard->_maxHealh, 6);           // the other instance has only the squad's override
    EXPECT_EQ(guard->_target.Get(), Find("Boss"));  // an override's reference resolves in the scene
    // The reference was written once in Guard.json but must lead to the Head of this very copy,
    // not to the one in the first squad.
    EXPECT_EQ(secondGuard->_target.Get(), secondLeader->ChildObject(0));  // the template's own, per instance
    // Key "3" names an object and not a component, so an override can change an object's own
    // properties such as its name.
    EXPECT_EQ(secondLeader->ChildObject(0)->Name(), "Helmet");
    EXPECT_EQ(guard->_buddy.Get(), guard);
    // Written in Squad.json as "5/2", so a file can refer into an instance it holds.
    EXPECT_EQ(squad->GetComponent<Probe>()->_buddy.Get(), guard);
    EXPECT_EQ(leader->ChildObject(0)->GetComponent<Other>()->value, 1);
    // The scene's "5/4" override set the first squad's value to 1; here the template's 7 must be
    // unchanged, since overrides belong to an instance and not to the shared template.
    EXPECT_EQ(secondLeader->ChildObject(0)->GetComponent<Other>()->value, 7);
    auto* watcher = Find("Watcher")->GetComponent<Probe>();
    EXPECT_EQ(watcher->_buddy.Get(), guard);
    EXPECT_EQ(watcher->_target.Get(), secondLeader->ChildObject(0));
}

// The sword hangs below the guard's Head but is written in Squad.json, so its ids belong to the
// squad's file: the squad's Probe reaches it as 7, and the scene as "10/7", with no step through
// instance 5. The sword in turn needs "5/3" to reach the Head.
TEST_F(ContentTest, AttachedObjectsGoUnderTheNamedObjectOfTheirInstanceAndBelongToTheWritingFile) {
    Write("templates/Guard.json", kTemplateGuard);
    // A squad puts a sword into its guard's head object; the scene adds a plume two levels down.
    Write("templates/Squad.json", R"({
      "template": "Squad",
      "root": {"id": 1, "name": "Squad", "components": [{"type": "Probe", "id": 2, "_buddy": {"ref": 7}}],
               "children": [{"id": 5, "template": "templates/Guard.json", "name": "Leader",
                             "attach": {"3": [{"id": 6, "name": "Sword", "position": [0, 0.5, 0],
                                               "components": [{"type": "Probe", "id": 7, "_target": {"ref": "5/3"}}]}]}}]}
    })");
    // The Plume is attached to instance 10 alone, through a path two files deep; instance 20
    // serves as the comparison.
    WriteScene(R"([
      {"id": 10, "template": "templates/Squad.json", "attach": {"5/3": [{"name": "Plume"}]}},
      {"id": 20, "template": "templates/Squad.json", "name": "Second"},
      {"name": "Watcher", "components": [{"type": "Probe", "_buddy": {"ref": "10/7"}}]}
    ])");
    ASSERT_TRUE(LoadFirstScene());
    // Both squads get the same checks, so a sword shared between the copies, or a reference
    // leading into the other copy, would fail on one of them.
    for (const char* name : {"Squad", "Second"}) {
        GameObject* squad = Find(name);
        ASSERT_TRUE(squad) << name;
        GameObject* head = squad->ChildObject(0)->ChildObject(0);
        ASSERT_EQ(head->Name(), "Head");
        // Transform's Find gives null when there is no such child, so it is tested before
        // gameObject() is called on the result.
        GameObject* sword =
            head->transform()->Find("Sword") ? head->transform()->Find("Sword")->gameObject() : nullptr;
        ASSERT_TRUE(sword) << name << ": the sword is not under the guard's head";
        // The Head is 1.5 up and the sword 0.5 above it, which makes 2 in world space, as neither
        // squad is moved. Read as a world position it would be 0.5.
        EXPECT_FLOAT_EQ(sword->transform()->Position().y, 2) << "its position is local to the head";
        auto* probe = sword->GetComponent<Probe>();
        EXPECT_EQ(probe->_target.Get(), head)
            << "a reference in the attached object resolves in the squad's file";
        EXPECT_EQ(squad->GetComponent<Probe>()->_buddy.Get(), probe);
        // An attached object joins the instance's single wake-up and must not be woken again on
        // its own.
        EXPECT_EQ(probe->awakeCount, 1);
    }
    EXPECT_TRUE(Find("Squad")->ChildObject(0)->ChildObject(0)->transform()->Find("Plume"));
    // The second squad has no Plume, so attaching changes one instance and leaves the template
    // alone.
    EXPECT_FALSE(Find("Second")->ChildObject(0)->ChildObject(0)->transform()->Find("Plume"));
    auto* sword = Find("Squad")->ChildObject(0)->ChildObject(0)->transform()->Find("Sword")->gameObject();
    EXPECT_EQ(Find("Watcher")->GetComponent<Probe>()->_buddy.Get(), sword->GetComponent<Probe>());
}

// A "components" list beside "template" adds to the instance's root and does not replace or alter
// what the template put there. The added components take their ids from the writing file, as
// attached objects do.
TEST_F(ContentTest, ComponentsWrittenOnAnInstanceGoOnItsRootAndBelongToTheWritingFile) {
    Write("templates/Guard.json", kTemplateGuard);
    // The squad gives its guard an extra Other and a Probe pointing into the guard and at the squad.
    Write("templates/Squad.json", R"({
      "template": "Squad",
      "root": {"id": 1, "name": "Squad", "children": [
        {"id": 5, "template": "templates/Guard.json", "name": "Leader",
         "components": [{"type": "Other", "id": 6, "value": 3},
                        {"type": "Probe", "id": 7, "_maxHealh": 9, "_target": {"ref": "5/3"}, "_buddy": {"ref": "5/2"}}]}]}
    })");
    // Goes one level further: the scene adds a Probe to the squad's root. Its id 11 is a scene id,
    // so Watcher refers to it without going through instance 10.
    WriteScene(R"([
      {"id": 10, "template": "templates/Squad.json",
       "components": [{"type": "Probe", "id": 11, "_target": {"ref": 20}, "_buddy": {"ref": "10/7"}}]},
      {"id": 20, "name": "Watcher", "components": [{"type": "Probe", "_buddy": {"ref": 11}}]}
    ])");
    ASSERT_TRUE(LoadFirstScene());
    GameObject* squad = Find("Squad");
    ASSERT_TRUE(squad);
    GameObject* leader = squad->ChildObject(0);
    ASSERT_EQ(leader->Name(), "Leader");
    auto probes = leader->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u) << "the template's own Probe, then the one the squad wrote";
    // Still the template's 4: writing a second component of the same type is not an override of
    // the first.
    EXPECT_EQ(probes[0]->_maxHealh, 4);
    EXPECT_EQ(probes[1]->_maxHealh, 9);
    EXPECT_EQ(probes[1]->_target.Get(), leader->ChildObject(0)) << "\"5/3\" resolves in the squad's file";
    EXPECT_EQ(probes[1]->_buddy.Get(), probes[0]);
    EXPECT_EQ(probes[1]->awakeCount, 1);
    ASSERT_TRUE(leader->GetComponent<Other>());
    EXPECT_EQ(leader->GetComponent<Other>()->value, 3);
    auto* onSquad = squad->GetComponent<Probe>();
    ASSERT_TRUE(onSquad) << "the scene's component is on the squad's root";
    // Watcher comes after the squad in the file, so a reference may point forward.
    EXPECT_EQ(onSquad->_target.Get(), Find("Watcher"));
    // "10/7" leaves out the guard's id 5, because component 7 was written by the squad's file even
    // though it sits on the guard's root.
    EXPECT_EQ(onSquad->_buddy.Get(), probes[1]);
    EXPECT_EQ(Find("Watcher")->GetComponent<Probe>()->_buddy.Get(), onSquad);
}

// Two copies of one template are compared with each other. A holds its own Head and itself, and a
// change to it must not reach B.
TEST_F(ContentTest, InstantiatedTemplatesAreIndependentAndWakeWithTheirFieldsIn) {
    Write("templates/Guard.json", kTemplateGuard);
    // No object comes from the scene; it supplies the library and an open scene for the copies.
    WriteScene("[]");
    ASSERT_TRUE(LoadFirstScene());
    engine::Prefab guard = _library->LoadPrefab("templates/Guard.json");
    ASSERT_TRUE(guard);
    GameObject* a = engine::Instantiate(guard, engine::Vector3(1, 0, 0), engine::Quaternion(1, 0, 0, 0));
    GameObject* b = engine::Instantiate(guard);
    ASSERT_TRUE(a && b);
    // Copies made at run time get "(Clone)" after the name, unlike instances placed by a scene
    // file.
    EXPECT_EQ(a->Name(), "Guard(Clone)");
    EXPECT_FLOAT_EQ(a->transform()->Position().x, 1);
    auto* pa = a->GetComponent<Probe>();
    auto* pb = b->GetComponent<Probe>();
    EXPECT_EQ(pa->_buddy.Get(), pa);
    EXPECT_EQ(pb->_buddy.Get(), pb);
    EXPECT_EQ(pa->_target.Get(), a->ChildObject(0));
    // The template's 4 and not the code default 3, so the fields were filled before Awake here
    // too, and not just on scene load.
    EXPECT_EQ(pa->healthAtAwake, 4);
    EXPECT_TRUE(pa->buddyAtAwake);
    // Changed after both copies exist, so a component shared between them would show up in the
    // next check.
    pa->_maxHealh = 1;
    EXPECT_EQ(pb->_maxHealh, 4);
}

// A template whose component makes the template itself while it is made would recurse until the
// stack runs out: the copy asked for by the Awake of a copy of it is refused with the file named,
// and the game goes on. A chain of different templates is made whole.
TEST_F(ContentTest, ATemplateThatMakesItselfOnAwakeIsRefusedAndAChainIsMadeWhole) {
    // Spawner exists in this test file alone, so the fixture's registration does not cover it.
    engine::TypeRegistry::Instance().AddComponent<Spawner>("Spawner");
    Write("templates/Loop.json", SpawnerTemplate("Loop", "templates/Loop.json"));
    Write("templates/A.json", SpawnerTemplate("A", "templates/B.json"));
    Write("templates/B.json", SpawnerTemplate("B", "templates/C.json"));
    // C names no template, which ends the chain that starts at A.
    Write("templates/C.json", SpawnerTemplate("C", ""));
    WriteScene("[]");
    ASSERT_TRUE(LoadFirstScene());

    engine::LogCapture log;
    // Only copies made from here on are to be counted.
    Spawner::made = 0;
    GameObject* loop = engine::Instantiate(_library->LoadPrefab("templates/Loop.json"));
    ASSERT_NE(loop, nullptr);
    // One and not two: the copy that was asked for first is finished and returned, while the one
    // its Awake asked for was refused before any component of it woke.
    EXPECT_EQ(Spawner::made, 1);
    EXPECT_TRUE(log.Contains("refused a copy of \"templates/Loop.json\"", engine::LogLevel::Error));
    // The refusal ends with the copy being made: the next copy is made as the first one was.
    Spawner::made = 0;
    EXPECT_NE(engine::Instantiate(_library->LoadPrefab("templates/Loop.json")), nullptr);
    EXPECT_EQ(Spawner::made, 1);

    // The two refusals above were logged as errors, and the count at the end expects none for the
    // chain.
    log.Clear();
    Spawner::made = 0;
    EXPECT_NE(engine::Instantiate(_library->LoadPrefab("templates/A.json")), nullptr);
    // A, B and C wake once each, nested in one another: B is made while A is still waking, and C
    // while B is. Nesting alone must therefore not cause a refusal.
    EXPECT_EQ(Spawner::made, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The scene holds references in several directions: from Unit to itself, out to Outside, down into
// Arm through a list, and from Arm up to Unit. Those that stay within the copied hierarchy must
// move over to the copy, and the outward one must not.
TEST_F(ContentTest, CopyingALiveObjectPointsInnerReferencesAtTheCopy) {
    WriteScene(R"([
      {"id": 1, "name": "Outside"},
      {"id": 2, "name": "Unit", "position": [3, 0, 0], "components": [{"type": "Probe", "id": 3,
         "_buddy": {"ref": 3}, "_target": {"ref": 1}, "_team": [{"ref": 5}]}],
       "children": [{"id": 4, "name": "Arm", "active": false, "components": [{"type": "Probe", "id": 5, "_target": {"ref": 2}}]}]}
    ])");
    ASSERT_TRUE(LoadFirstScene());
    GameObject* unit = Find("Unit");
    unit->GetComponent<Probe>()->_maxHealh = 42;  // a run-time change is copied too
    // Given a component, Instantiate copies its whole object with the children and returns the
    // matching component of the copy.
    auto* copy = engine::Instantiate(unit->GetComponent<Probe>());
    ASSERT_TRUE(copy);
    GameObject* go = copy->gameObject();
    EXPECT_NE(go, unit);
    EXPECT_EQ(go->Name(), "Unit(Clone)");
    EXPECT_FLOAT_EQ(go->transform()->Position().x, 3);
    // The file never mentions 42, so the copy was taken from the live component and not from the
    // scene file.
    EXPECT_EQ(copy->_maxHealh, 42);
    EXPECT_EQ(copy->_buddy.Get(), copy);
    EXPECT_EQ(copy->_target.Get(), Find("Outside"));  // outside the copied hierarchy: kept
    GameObject* arm = go->ChildObject(0);
    ASSERT_TRUE(arm);
    // Arm's inactive state is carried over to the copy, which is why its Probe stays asleep below.
    EXPECT_FALSE(arm->ActiveSelf());
    ASSERT_EQ(copy->_team.size(), 1u);
    // References inside a list are moved to the copy just like single ones.
    EXPECT_EQ(copy->_team[0].Get(), arm->GetComponent<Probe>());
    EXPECT_EQ(arm->GetComponent<Probe>()->_target.Get(), go);
    // The original had woken once already. awakeCount is not listed in Reflect and its 1 is not
    // carried over; otherwise this would read 2.
    EXPECT_EQ(copy->awakeCount, 1);
    EXPECT_EQ(arm->GetComponent<Probe>()->awakeCount, 0);  // inactive: not woken
}

TEST_F(ContentTest, InactiveObjectsInAFileDoNotWakeUntilActivated) {
    WriteScene(
        R"([{"name": "Sleeper", "active": false, "components": [{"type": "Probe", "_maxHealh": 9}]}])");
    ASSERT_TRUE(LoadFirstScene());
    // The true asks for inactive objects as well; without it the sleeper would not be expected in
    // the result.
    auto probes = _runtime.FindObjectsOfType<Probe>(true);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->awakeCount, 0);
    // Awake runs within this call, as the next line checks the count without a Tick in between.
    probes[0]->gameObject()->SetActive(true);
    EXPECT_EQ(probes[0]->awakeCount, 1);
    // The field was filled when the scene loaded and kept until the late wake-up.
    EXPECT_EQ(probes[0]->healthAtAwake, 9);
}

// The next scene has to be prepared completely before the open one is given up. Scene B names a
// template that was never written, so preparing it fails and A must stay as it was.
TEST_F(ContentTest, ASceneThatCannotBePreparedKeepsTheOpenScene) {
    Write("build.json", R"({"scenes": ["scenes/A.json", "scenes/B.json"]})");
    Write("scenes/A.json", R"({"scene": "A", "kind": "start", "objects": [{"name": "InA"}]})");
    Write("scenes/B.json",
          R"({"scene": "B", "kind": "regular", "objects": [{"template": "templates/Gone.json"}]})");
    ASSERT_TRUE(LoadFirstScene());
    engine::LogCapture log;
    // This asks for the change and the Tick below carries it out, unlike LoadSceneNow, which the
    // fixture uses.
    _runtime.LoadScene(1);
    _runtime.Tick(1 / 60.0f);
    // The object is looked up as well as the scene's name, since a scene emptied before the
    // failure could still be called A.
    EXPECT_TRUE(Find("InA"));
    EXPECT_EQ(_runtime.ActiveScene()->Name(), "A");
    EXPECT_TRUE(log.Contains("templates/Gone.json")) << "the failure names the missing file";
}

// Names and kinds come from inside the scene files and not from their paths: scenes/B.json is
// listed as "Level 1".
TEST_F(ContentTest, BuildListGivesNamesAndKinds) {
    Write("build.json", R"({"scenes": ["scenes/A.json", "scenes/B.json"]})");
    Write("scenes/A.json", R"({"scene": "Menu", "kind": "start", "objects": []})");
    Write("scenes/B.json", R"({"scene": "Level 1", "kind": "regular", "objects": []})");
    engine::ContentLibrary lib(_root);
    ASSERT_TRUE(lib.LoadBuild());
    ASSERT_EQ(lib.Scenes().size(), 2u);
    EXPECT_EQ(lib.Scenes()[1].name, "Level 1");
    EXPECT_EQ(lib.Scenes()[1].kind, "regular");
    // Searches by kind and gives the position in the build list, counted from 0; a kind no scene
    // has gives -1.
    EXPECT_EQ(lib.FindScene("regular"), 1);
    EXPECT_EQ(lib.FindScene("boss"), -1);
}

// ------------------------------------------------------------------ faults

struct FaultCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // Path below the content folder, then the text of the file.
    std::vector<std::pair<std::string, std::string>> files;
    std::string file;     // the file the fault is reported in
    std::string path;     // its JSON path
    std::string message;  // part of the message
};

class ContentFaults : public ContentTest, public ::testing::WithParamInterface<FaultCase> {};

// Writes the files of one case, runs the checker over the folder and looks for the expected fault.
// File and path must match exactly and the message in part, so the wording around it may change.
// Further faults are allowed, as one mistake may cause more than one report.
TEST_P(ContentFaults, CheckerReportsFileJsonPathAndReason) {
    const FaultCase& c = GetParam();
    bool hasBuild = false;
    for (const auto& [rel, text] : c.files) {
        Write(rel, text);
        hasBuild |= rel == "build.json";
    }
    // Cases that are not about the build list get an empty one. It names no scene, yet faults in
    // scenes/S.json are still expected, so CheckAll must go through the folder and not just follow
    // the build.
    if (!hasBuild) Write("build.json", R"({"scenes": []})");
    engine::ContentLibrary lib(_root);
    auto faults = lib.CheckAll();
    bool found = false;
    for (const auto& f : faults)
        found |= f.file == c.file && f.path == c.path && f.message.find(c.message) != std::string::npos;
    // Gathers what was reported, so a failing case shows what came instead of the expected fault.
    std::string all;
    for (const auto& f : faults)
        all += "\n  " + f.ToString();
    EXPECT_TRUE(found) << "expected " << c.file << ": " << c.path << ": ..." << c.message << "... in" << all;
}

// Stops right after "objects": so that a case adds its own array and the closing brace, for
// example kScene + "[]}".
const std::string kScene = R"({"scene": "S", "kind": "regular", "objects": )";

/// A scene holding an instance of T0, whose root is an instance of T1, ... up to T(n-1), a plain root.
std::vector<std::pair<std::string, std::string>> TemplateChain(int n) {
    std::vector<std::pair<std::string, std::string>> files{
        {"scenes/S.json", kScene + R"([{"template": "templates/T0.json"}]})"}};
    // For n = 3 the scene places T0, T0's root is T1, T1's root is T2, and T2 has a plain root
    // named "Last". The "template" name is T in each file, so the path alone tells them apart.
    for (int i = 0; i < n; ++i) {
        const std::string next = i + 1 < n
                                     ? R"({"template": "templates/T)" + std::to_string(i + 1) + R"(.json"})"
                                     : R"({"name": "Last"})";
        files.push_back(
            {"templates/T" + std::to_string(i) + ".json", R"({"template": "T", "root": )" + next + "}"});
    }
    return files;
}

// An empty path means the fault concerns the file as a whole, such as bad JSON or an unknown kind
// of file. Where two files are involved, the expected file is the one that wrote the faulty part:
// a bad override or attach is reported in the scene, a bad field inside a template in the
// template. Cycles through fields are reported at the field, with the chain of files in the
// message. The depth cases go one level past kMaxNesting, counted across children and across
// template roots alike. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    EachKind, ContentFaults,
    ::testing::Values(
        FaultCase{"BadJson",
                  {{"scenes/S.json", kScene + "[{\"name\": \"A\",]}"}},
                  "scenes/S.json",
                  "",
                  "bad JSON at line 1"},
        FaultCase{"NumberBeyondADouble",
                  {{"scenes/S.json", kScene + "[{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}"}},
                  "scenes/S.json",
                  "",
                  "bad JSON: number overflow"},
        FaultCase{"BadJsonLine",
                  {{"scenes/S.json", kScene + "[\n{\"name\": \"A\"}\n,,]}"}},
                  "scenes/S.json",
                  "",
                  "bad JSON at line 3"},
        FaultCase{"UnknownType",
                  {{"scenes/S.json", kScene + R"([{"components": [{"type": "Nope"}]}]})"}},
                  "scenes/S.json",
                  "objects[0].components[0].type",
                  "unknown type \"Nope\""},
        FaultCase{"UnknownField",
                  {{"scenes/S.json", kScene + R"([{"components": [{"type": "Probe", "_hp": 1}]}]})"}},
                  "scenes/S.json",
                  "objects[0].components[0]._hp",
                  "unknown field of Probe"},
        FaultCase{
            "UnknownNestedField",
            {{"scenes/S.json", kScene + R"([{"components": [{"type": "Probe", "_stats": {"mana": 1}}]}]})"}},
            "scenes/S.json",
            "objects[0].components[0]._stats.mana",
            "unknown field"},
        FaultCase{
            "WrongValueType",
            {{"scenes/S.json", kScene + R"([{"components": [{"type": "Probe", "_maxHealh": "three"}]}]})"}},
            "scenes/S.json",
            "objects[0].components[0]._maxHealh",
            "expected a whole number, found a string"},
        FaultCase{"FractionForWholeNumber",
                  {{"scenes/S.json", kScene + R"([{"components": [{"type": "Probe", "_maxHealh": 2.5}]}]})"}},
                  "scenes/S.json",
                  "objects[0].components[0]._maxHealh",
                  "expected a whole number"},
        FaultCase{
            "WrongVectorLength",
            {{"scenes/S.json", kScene + R"([{"components": [{"type": "Probe", "_offset": [1, 2]}]}]})"}},
            "scenes/S.json",
            "objects[0].components[0]._offset",
            "expected 3 numbers"},
        FaultCase{"UnknownEnumName",
                  {{"scenes/S.json", kScene + R"([{"components": [{"type": "Probe", "_kind": "Magic"}]}]})"}},
                  "scenes/S.json",
                  "objects[0].components[0]._kind",
                  "not a value of Kind (Melee, Range)"},
        FaultCase{"ListElement",
                  {{"scenes/S.json",
                    kScene + R"([{"components": [{"type": "Probe", "_stats": {"marks": [1, "x"]}}]}]})"}},
                  "scenes/S.json",
                  "objects[0].components[0]._stats.marks[1]",
                  "expected a whole number"},
        FaultCase{
            "DanglingReference",
            {{"scenes/S.json", kScene + R"([{"components": [{"type": "Probe", "_buddy": {"ref": 99}}]}]})"}},
            "scenes/S.json",
            "objects[0].components[0]._buddy",
            "dangling reference"},
        FaultCase{
            "ReferenceOfTheWrongType",
            {{"scenes/S.json",
              kScene +
                  R"([{"components": [{"type": "Other", "id": 5}, {"type": "Probe", "_buddy": {"ref": 5}}]}]})"}},
            "scenes/S.json",
            "objects[0].components[1]._buddy",
            "is a"},
        FaultCase{"DuplicateId",
                  {{"scenes/S.json", kScene + R"([{"id": 1}, {"id": 1}]})"}},
                  "scenes/S.json",
                  "objects[1].id",
                  "used twice"},
        FaultCase{"MissingTemplate",
                  {{"scenes/S.json", kScene + R"([{"template": "templates/None.json"}]})"}},
                  "scenes/S.json",
                  "objects[0].template",
                  "missing file \"templates/None.json\""},
        FaultCase{
            "MissingAsset",
            {{"scenes/S.json",
              kScene +
                  R"([{"components": [{"type": "Probe", "_tuning": {"asset": "settings/None.json"}}]}]})"}},
            "scenes/S.json",
            "objects[0].components[0]._tuning",
            "missing file"},
        FaultCase{"PathOutsideContent",
                  {{"scenes/S.json", kScene + R"([{"template": "../../etc/passwd.json"}]})"}},
                  "scenes/S.json",
                  "objects[0].template",
                  "leaves the content folder"},
        FaultCase{"TemplateContainsItself",
                  {{"templates/Loop.json",
                    R"({"template": "Loop", "root": {"children": [{"template": "templates/Loop.json"}]}})"}},
                  "templates/Loop.json",
                  "root.children[0].template",
                  "contains itself"},
        FaultCase{"TemplateFieldNamesItsOwnFile",
                  {{"templates/Loop.json",
                    R"({"template": "Loop", "root": {"children": [{"components": [
                      {"type": "Probe", "_spawn": {"template": "templates/Loop.json"}}]}]}})"}},
                  "templates/Loop.json",
                  "root.children[0].components[0]._spawn",
                  "template cycle: each copy of \"templates/Loop.json\" makes another, without end "
                  "(templates/Loop.json -> templates/Loop.json)"},
        FaultCase{"TemplateFieldsCycleThroughThreeFiles",
                  {{"templates/A.json",
                    R"({"template": "A", "root": {"components": [
                      {"type": "Probe", "_spawn": {"template": "templates/B.json"}}]}})"},
                   {"templates/B.json",
                    R"({"template": "B", "root": {"components": [
                      {"type": "Probe", "_spawn": {"template": "templates/C.json"}}]}})"},
                   {"templates/C.json",
                    R"({"template": "C", "root": {"components": [
                      {"type": "Probe", "_spawn": {"template": "templates/A.json"}}]}})"}},
                  "templates/A.json",
                  "root.components[0]._spawn",
                  "(templates/A.json -> templates/B.json -> templates/C.json -> templates/A.json)"},
        FaultCase{"TemplateFieldOfANestedInstanceLeadsBack",
                  {{"templates/Bar.json", R"({"template": "Bar", "root": {"children": [
                      {"template": "templates/Cell.json"}]}})"},
                   {"templates/Cell.json",
                    R"({"template": "Cell", "root": {"components": [
                      {"type": "Probe", "_spawn": {"template": "templates/Bar.json"}}]}})"}},
                  "templates/Cell.json",
                  "root.components[0]._spawn",
                  "each copy of \"templates/Bar.json\" makes another"},
        FaultCase{"OverrideLeadsBackToTheOverridingTemplate",
                  {{"templates/Cell.json",
                    R"({"template": "Cell", "root": {"components": [{"type": "Probe", "id": 2}]}})"},
                   {"templates/Bar.json", R"({"template": "Bar", "root": {"children": [
                      {"template": "templates/Cell.json",
                       "overrides": {"2": {"_spawn": {"template": "templates/Bar.json"}}}}]}})"}},
                  "templates/Bar.json",
                  "root.children[0].overrides.2._spawn",
                  "each copy of \"templates/Bar.json\" makes another"},
        FaultCase{
            "ObjectsNestedTooDeeply",
            {{"scenes/S.json", kScene + "[" + NestedObjects(engine::ContentLibrary::kMaxNesting + 1) + "]}"}},
            "scenes/S.json",
            NestedPath("objects[0]", engine::ContentLibrary::kMaxNesting + 1),
            "nested too deeply"},
        FaultCase{"TemplateInstancesNestedTooDeeply", TemplateChain(engine::ContentLibrary::kMaxNesting),
                  // The scene's object is level 1; each template's root one more.
                  "templates/T" + std::to_string(engine::ContentLibrary::kMaxNesting - 1) + ".json", "root",
                  "nested too deeply"},
        FaultCase{"OverrideOfMissingId",
                  {{"templates/T.json", R"({"template": "T", "root": {"id": 1}})"},
                   {"scenes/S.json",
                    kScene + R"([{"template": "templates/T.json", "overrides": {"7": {"x": 1}}}]})"}},
                  "scenes/S.json",
                  "objects[0].overrides.7",
                  "no object or component with id 7"},
        FaultCase{"AttachUnderMissingId",
                  {{"templates/T.json", R"({"template": "T", "root": {"id": 1}})"},
                   {"scenes/S.json",
                    kScene + R"([{"template": "templates/T.json", "attach": {"7": [{"name": "X"}]}}]})"}},
                  "scenes/S.json",
                  "objects[0].attach.7",
                  "no object with id 7"},
        FaultCase{"AttachUnderAComponent",
                  {{"templates/T.json",
                    R"({"template": "T", "root": {"id": 1, "components": [{"type": "Probe", "id": 2}]}})"},
                   {"scenes/S.json",
                    kScene + R"([{"template": "templates/T.json", "attach": {"2": [{"name": "X"}]}}]})"}},
                  "scenes/S.json",
                  "objects[0].attach.2",
                  "no object with id 2"},
        FaultCase{"AttachOnAPlainObject",
                  {{"scenes/S.json", kScene + R"([{"name": "A", "attach": {"1": [{"name": "X"}]}}]})"}},
                  "scenes/S.json",
                  "objects[0].attach",
                  "only a template instance"},
        FaultCase{"AttachedObjectFaultIsReportedInTheWritingFile",
                  {{"templates/T.json", R"({"template": "T", "root": {"id": 1}})"},
                   {"scenes/S.json",
                    kScene + R"([{"template": "templates/T.json", "attach": {"1": [{"name": 3}]}}]})"}},
                  "scenes/S.json",
                  "objects[0].attach.1[0].name",
                  "expected"},
        FaultCase{
            "ComponentOnAnInstanceIsCheckedInTheWritingFile",
            {{"templates/T.json", R"({"template": "T", "root": {"id": 1}})"},
             {"scenes/S.json",
              kScene +
                  R"([{"template": "templates/T.json", "components": [{"type": "Probe", "_hp": 1}]}]})"}},
            "scenes/S.json",
            "objects[0].components[0]._hp",
            "unknown field of Probe"},
        FaultCase{"FaultInsideATemplateIsReportedThere",
                  {{"templates/T.json",
                    R"({"template": "T", "root": {"components": [{"type": "Probe", "_speed": true}]}})"},
                   {"scenes/S.json", kScene + R"([{"template": "templates/T.json"}]})"}},
                  "templates/T.json",
                  "root.components[0]._speed",
                  "expected a number"},
        FaultCase{"AssetValueCheck",
                  {{"settings/T.json", R"({"asset": "Tuning", "fields": {"level": -1}})"}},
                  "settings/T.json",
                  "fields",
                  "level must not be negative"},
        FaultCase{"AssetOfUnknownType",
                  {{"settings/T.json", R"({"asset": "Nothing", "fields": {}})"}},
                  "settings/T.json",
                  "asset",
                  "unknown asset type"},
        FaultCase{
            "AssetOfTheWrongType",
            {{"templates/T.json", R"({"template": "T", "root": {}})"},
             {"scenes/S.json",
              kScene +
                  R"([{"components": [{"type": "Probe", "_tuning": {"asset": "templates/T.json"}}]}]})"}},
            "scenes/S.json",
            "objects[0].components[0]._tuning",
            "not an asset file"},
        FaultCase{"SceneWithoutKind",
                  {{"scenes/S.json", R"({"scene": "S", "objects": []})"}},
                  "scenes/S.json",
                  "kind",
                  "expected the scene kind"},
        FaultCase{"BuildNamesMissingScene",
                  {{"build.json", R"({"scenes": ["scenes/Gone.json"]})"}},
                  "build.json",
                  "scenes[0]",
                  "missing file \"scenes/Gone.json\""},
        FaultCase{"UnknownFileKind",
                  {{"misc/X.json", R"({"hello": 1})"}},
                  "misc/X.json",
                  "",
                  "unknown kind of content file"},
        FaultCase{"LayerOutOfRange",
                  {{"scenes/S.json", kScene + R"([{"layer": 32}]})"}},
                  "scenes/S.json",
                  "objects[0].layer",
                  "0..31"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The bad _speed can be reached in three ways: through scene A, through scene B and by checking
// the template itself. It must be reported a single time, and in the template where it has to be
// corrected.
TEST_F(ContentTest, CheckerReportsEachFaultOnceAndACleanFolderHasNone) {
    Write("build.json", R"({"scenes": ["scenes/A.json", "scenes/B.json"]})");
    Write("templates/T.json",
          R"({"template": "T", "root": {"components": [{"type": "Probe", "_speed": "fast"}]}})");
    Write("scenes/A.json",
          R"({"scene": "A", "kind": "start", "objects": [{"template": "templates/T.json"}]})");
    Write("scenes/B.json",
          R"({"scene": "B", "kind": "regular", "objects": [{"template": "templates/T.json"}]})");
    engine::ContentLibrary lib(_root);
    auto faults = lib.CheckAll();
    // Asserted and not merely expected, because faults[0] is read next and must exist.
    ASSERT_EQ(faults.size(), 1u)
        << "the template's fault, once, though two scenes and the template itself show it";
    EXPECT_EQ(faults[0].file, "templates/T.json");

    // The same folder with just the field's value corrected, so a fault still reported would be
    // one the checker invents.
    Write("templates/T.json",
          R"({"template": "T", "root": {"components": [{"type": "Probe", "_speed": 3}]}})");
    // A new library starts without anything the first one read from the old file.
    engine::ContentLibrary fixed(_root);
    EXPECT_TRUE(fixed.CheckAll().empty());
}

// Checking and playing treat a bad value differently: the checker lists it, while at play time the
// scene still opens and the field is passed over.
TEST_F(ContentTest, AFaultyFieldAtPlayTimeIsLoggedAndKeepsItsDefault) {
    WriteScene(R"([{"name": "A", "components": [{"type": "Probe", "_maxHealh": "lots", "_speed": 4}]}])");
    // Capturing has to begin before the load, since that is when the fault is logged.
    engine::LogCapture log;
    ASSERT_TRUE(LoadFirstScene());
    auto* p = Find("A")->GetComponent<Probe>();
    // The 3 is the default in Probe's declaration; "lots" must leave it as it was.
    EXPECT_EQ(p->_maxHealh, 3);
    // The field written after the bad one is still read, so one fault does not end the reading of
    // the component.
    EXPECT_FLOAT_EQ(p->_speed, 4);
    // The log names the file and JSON path in the same form the checker's faults use, so the place
    // can be found from the log alone.
    EXPECT_TRUE(
        log.Contains("scenes/Test.json: objects[0].components[0]._maxHealh", engine::LogLevel::Error));
}
