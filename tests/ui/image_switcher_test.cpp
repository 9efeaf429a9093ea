/*
 * Checks that a switcher puts the sprite at a given list index, key and size together, on the
 * image of its own object. The scene graph is shared, so it is reset around the test.
 */
#include "ui/image_switcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/asset_store.h"
#include "platform/scene.h"
#include "platform/ui_graphics.h"

namespace Velloran {
namespace {

class ImageSwitcherTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::SceneGraph::Instance().Reset(); }
  void TearDown() override { Engine::SceneGraph::Instance().Reset(); }
};

TEST_F(ImageSwitcherTest, ShowPutsTheListedSpriteOnTheImage) {
  Engine::SceneObject& star = Engine::SceneObject::Create("star");
  Engine::Image& image = star.AddBehaviour<Engine::Image>();
  ImageSwitcher& switcher = star.AddBehaviour<ImageSwitcher>();
  const Engine::SpriteAsset lit("StarLit", 64, 60);
  // An entry can be taken from a sprite asset or written directly as key and size.
  switcher.imageList = {ImageSwitcher::Sprite::Of(lit), {"StarUnlit", {32, 30}}};

  switcher.Show(1);
  EXPECT_EQ(image.SpriteKey(), "StarUnlit");
  EXPECT_EQ(image.SpriteSize(), (Engine::Vector2{32, 30}));
  switcher.Show(0);
  EXPECT_EQ(image.SpriteKey(), "StarLit");
  EXPECT_EQ(image.SpriteSize(), (Engine::Vector2{64, 60}));
  // Both ends of the range are refused before the image is touched, so it still shows the last
  // sprite.
  EXPECT_THROW(switcher.Show(2), std::out_of_range);
  EXPECT_THROW(switcher.Show(-1), std::out_of_range);
  EXPECT_EQ(image.SpriteKey(), "StarLit");

  // A clone shows on its own image.
  Engine::SceneObject& copy = Engine::SceneObject::Instantiate(star);
  copy.GetBehaviour<ImageSwitcher>()->Show(1);
  EXPECT_EQ(copy.GetBehaviour<Engine::Image>()->SpriteKey(), "StarUnlit");
  EXPECT_EQ(image.SpriteKey(), "StarLit");

  Engine::SceneObject& bare = Engine::SceneObject::Create("bare");
  ImageSwitcher& alone = bare.AddBehaviour<ImageSwitcher>();
  alone.imageList = {ImageSwitcher::Sprite::Of(lit)};
  // Index 0 is in the list, so what fails here is the missing image.
  EXPECT_THROW(alone.Show(0), std::logic_error);
}

}  // namespace
}  // namespace Velloran
