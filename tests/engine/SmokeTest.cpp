/*
 * Checks that the engine builds, links and creates a named object.
 */
#include <gtest/gtest.h>
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
TEST(Smoke, Builds) { engine::Runtime rt; auto* go = engine::GameObject::Create("a"); EXPECT_EQ(go->Name(), "a"); }
