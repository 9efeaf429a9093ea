// The desktop front draws a small scene: SDL's dummy video driver gives a window without a
// display, the software renderer draws into it, and the screenshot is read back.
#include "platform/desktop/desktop_front.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/ui_fixture.h"
#include "platform/visual.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

class DesktopFrontTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    font = FindChineseFont();
    if (font.empty()) GTEST_SKIP() << "fontconfig finds no Chinese font (fonts-wqy-microhei)";
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string noDisplay;
    front = DesktopFront::Open(host, {540, 960, true, font, "test"}, noDisplay);
    ASSERT_NE(front, nullptr) << noDisplay;
    dir = fs::temp_directory_path() / ("velloran_desktop_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    front.reset();
    fs::remove_all(dir);
    UiFixture::TearDown();
  }

  // Takes a screenshot and keeps its pixels.
  std::string Shot(const std::string& name) {
    const std::string path = (dir / name).string();
    std::string error;
    EXPECT_TRUE(front->SaveScreenshot(path, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (pixels != nullptr) SDL_FreeSurface(pixels);
    pixels = loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Window pixel (x, y) from the top-left corner.
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

  HeadlessHost host;
  std::string font;
  std::unique_ptr<DesktopFront> front;
  fs::path dir;
  SDL_Surface* pixels = nullptr;

 public:
  ~DesktopFrontTest() override {
    if (pixels != nullptr) SDL_FreeSurface(pixels);
  }
};

TEST_F(DesktopFrontTest, ABoxAHalfFilledBarAndALabelAppearWhereTheDrawListPutsThem) {
  EXPECT_EQ(Screen::Width(), 540);  // the drawable size
  EXPECT_EQ(Screen::Height(), 960);
  const Rgb background = [&] {
    Shot("empty.png");
    return At(270, 480);
  }();

  SceneObject& box = SceneObject::Create("Box");
  box.GetTransform().SetPosition({0, 0, 10});
  box.AddBehaviour<Visual>(VisualShape::Box, Vector3{1, 1, 1}, Color{0, 0, 1, 1});
  // 400 x 40 canvas units at (100, 200) are 200 x 20 pixels at (50, 100) from the lower left.
  Image& bar = ImageAt("Bar", Layer("NormalRoot"), {100, 200, 400, 40}).AddOrGetBehaviour<Image>();
  bar.color = {1, 0, 0, 1};
  bar.type = ImageType::Filled;
  bar.SetFillAmount(0.5f);
  Label& title = Element("Title", Layer("NormalRoot"), {0, 1700, 1080, 200}).AddBehaviour<Label>("厨房 Kitchen");
  title.fontSize = 100;
  title.color = {0, 0, 0, 1};

  const std::string first = Shot("scene.png");
  // The box's front face covers the centre, 43.8 pixels each way.
  const Rgb centre = At(270, 480);
  EXPECT_LT(centre.r, 40);
  EXPECT_GT(centre.b, 120);
  const Rgb outside = At(270 + 50, 480);
  EXPECT_EQ(outside.b, background.b);
  // The bar is filled to its middle: red left of x = 150, background right of it.
  const Rgb filled = At(100, 960 - 110);
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.g, 40);
  EXPECT_EQ(At(200, 960 - 110).r, background.r);
  EXPECT_EQ(At(200, 960 - 110).g, background.g);
  // The label's glyphs darken some pixels of its band (y 60 to 160 from the top).
  int dark = 0;
  for (int y = 60; y < 160; ++y)
    for (int x = 0; x < 540; ++x) dark += At(x, y).r < 100 ? 1 : 0;
  EXPECT_GT(dark, 200);
  // The same scene gives the same picture.
  EXPECT_EQ(Shot("again.png"), first);
}

TEST_F(DesktopFrontTest, MouseEventsGoThroughTheWindowsQueueAndACloseQuits) {
  Button& b = ButtonAt("Target", Layer("NormalRoot"), {0, 0, 200, 200});  // pixels 0..100 from the bottom left
  (void)b;
  host.SetFrameHooks(front.get());
  host.StepFrame();
  front->PushMouse(PointerPhase::Down, 50, 900);
  front->PushMouse(PointerPhase::Up, 50, 900);
  host.StepFrame();
  EXPECT_EQ(log, std::vector<std::string>{"click Target"});
  front->PushClose();
  EXPECT_FALSE(host.StepFrame());
  EXPECT_TRUE(host.QuitRequested());
  host.SetFrameHooks(nullptr);
}

}  // namespace
}  // namespace Engine
