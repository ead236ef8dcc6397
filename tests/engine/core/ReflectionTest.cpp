/*
 * Checks that an object can be created once a Runtime exists, and that registering a component
 * type runs its Reflect function and collects the fields named there.
 */
#include <gtest/gtest.h>
#include "engine/content/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
namespace {
struct Range { int Min = 0, Max = 0; static void Reflect(engine::TypeBuilder<Range>& t) { t.Field("Min", &Range::Min).Field("Max", &Range::Max); } };
enum class Kind { A, B };
class Foo : public engine::Component { public:
  static void Reflect(engine::TypeBuilder<Foo>& t) { t.Field("_r", &Foo::_r).Field("_list", &Foo::_list).Field("_ref", &Foo::_ref).Field("_k", &Foo::_k).Field("_go", &Foo::_go); }
  Range _r; std::vector<Range> _list; engine::Ref<Foo> _ref; Kind _k{}; engine::Ref<engine::GameObject> _go; };
}
TEST(Smoke, Builds) { engine::Runtime rt; auto* go = engine::GameObject::Create("a"); EXPECT_EQ(go->Name(), "a");
  // The five are _r, _list, _ref, _k and _go; the Min and Max inside Range are not counted
  // separately.
  auto& info = engine::TypeRegistry::Instance().AddComponent<Foo>("Foo"); EXPECT_EQ(info.fields.size(), 5u); }
