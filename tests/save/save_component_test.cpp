/*
 * Checks that a Save holds an entity once, in the order of first addition, refuses null and
 * disposed entities, and lets go of its entries when it is disposed itself.
 */
#include "save/save_component.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/framework_fixture.h"

namespace Velloran {
namespace {

class SaveSlotTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override { return {SystemRow<SaveDestroySystem>()}; }
};

TEST_F(SaveSlotTest, EachEntityIsHeldOnceInTheOrderOfFirstAddition) {
  auto* save = Scene()->AddChild<Save>();
  auto* a = Scene()->AddChild<Entity>();
  auto* b = Scene()->AddChild<Entity>();
  EXPECT_TRUE(save->AddSaveEntity(b));
  EXPECT_TRUE(save->AddSaveEntity(a));
  EXPECT_FALSE(save->AddSaveEntity(b));
  EXPECT_FALSE(save->AddSaveEntity(a));
  std::vector<Entity*> held;
  for (const EntityRef<Entity>& ref : save->saveEntityHashset.Values()) held.push_back(ref.Get());
  // b was added first, and adding it again did not move it.
  EXPECT_EQ(held, (std::vector<Entity*>{b, a}));

  EXPECT_THROW(save->AddSaveEntity(nullptr), std::invalid_argument);
  a->Dispose();
  EXPECT_THROW(save->AddSaveEntity(a), std::invalid_argument);
  // Disposing a after it was added does not take its entry out.
  EXPECT_EQ(save->saveEntityHashset.Count(), 2u);

  save->Dispose();
  EXPECT_TRUE(save->saveEntityHashset.Empty());
}

}  // namespace
}  // namespace Velloran
