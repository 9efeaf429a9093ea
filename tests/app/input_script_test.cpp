#include "app/core/input_script.h"

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/pointer_input.h"
#include "platform/screen.h"
#include "platform/ui_fixture.h"

namespace Velloran {
namespace {

TEST(InputScript, ParsesCommandsCommentsAndBlankLines) {
  const InputScript s = InputScript::Parse(
      "# a comment\n\nframes 3\ndown 10 20  # trailing comment\r\n\tmove 11 -2\nup 12 22\nclick 5 6\ndrag 1 2 3 4 5",
      "play.txt");
  ASSERT_EQ(s.Commands().size(), 6u);
  EXPECT_EQ(s.Commands()[0].kind, InputScript::Kind::Frames);
  EXPECT_EQ(s.Commands()[1].line, 4);
  EXPECT_EQ(s.Commands()[2].args[1], -2);
  EXPECT_EQ(s.Commands()[5].args[4], 5);
  EXPECT_EQ(s.FrameCount(), 3 + 4 + 7);

  const InputScript paths = InputScript::Parse("tap /A/B\ndrag-path /A /A/B 3\nshot first\nquit\nframes 9\n", "play.txt");
  ASSERT_EQ(paths.Commands().size(), 5u);
  EXPECT_EQ(paths.Commands()[0].words[0], "/A/B");
  EXPECT_EQ(paths.Commands()[1].words[1], "/A/B");
  EXPECT_EQ(paths.Commands()[1].args[0], 3);
  EXPECT_EQ(paths.Commands()[2].words[0], "first");
  // A shot takes no frame; quit ends the play with its frame.
  EXPECT_EQ(paths.FrameCount(), 1 + 5 + 1);
}

TEST(InputScript, AFaultNamesTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1\npress 1 2\n", "play.txt:2: unknown command 'press'"},
      {"tap\n", "play.txt:1: expected tap PATH"},
      {"drag-path /A /B x\n", "play.txt:1: bad number 'x' in drag-path PATH1 PATH2 FRAMES"},
      {"drag-path /A /B 0\n", "play.txt:1: drag-path takes 1 frame or more"},
      {"shot ../escape\n", "play.txt:1: shot takes a file name without folders"},
      {"quit now\n", "play.txt:1: expected quit"},
      {"down 1 x\n", "play.txt:1: bad number 'x' in down X Y"},
      {"\n\nclick 1\n", "play.txt:3: expected click X Y"},
      {"frames 1 2\n", "play.txt:1: expected frames N"},
      {"frames -1\n", "play.txt:1: frames takes a count of 0 or more"},
      {"drag 0 0 10 10 0\n", "play.txt:1: drag takes 1 frame or more"},
      {"move 1 99999999\n", "play.txt:1: bad number '99999999'"},
      {"frames 1.5\n", "play.txt:1: bad number '1.5'"},
  };
  for (const auto& [text, message] : cases) {
    try {
      InputScript::Parse(text, "play.txt");
      ADD_FAILURE() << "no error for " << text;
    } catch (const InputScriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(InputScript::Load("/nonexistent/play.txt"), InputScriptError);
}

using InputScriptPlay = Engine::test::UiFixture;

TEST_F(InputScriptPlay, WindowPixelsFromTheTopLeftReachTheElementsThere) {
  // A button in the top-left corner of the screen (the canvas is at scale 1).
  ButtonAt("TopLeft", Layer("NormalRoot"), {0, 1820, 100, 100});
  Engine::HeadlessHost host;
  const InputScript s = InputScript::Parse("click 50 50\nclick 50 150\ndrag 50 50 50 400 4\nframes 2\n", "play.txt");
  int frames = 0;
  s.Play([&] {
    ++frames;
    return host.StepFrame();
  });
  EXPECT_EQ(frames, s.FrameCount());
  // The drag leaves the button past the threshold: no click.
  EXPECT_EQ(log, std::vector<std::string>{"click TopLeft"});
  // Playing stops when the game does.
  int calls = 0;
  s.Play([&] { return ++calls < 3; });
  EXPECT_EQ(calls, 3);
}

TEST_F(InputScriptPlay, PathsAreTappedWhereTheyAreShownAndTheFrontGetsShotsAndQuit) {
  Engine::Button& far = ButtonAt("Far", Layer("NormalRoot"), {800, 100, 100, 100});
  ButtonAt("Near", Layer("NormalRoot"), {0, 1820, 100, 100});
  Engine::HeadlessHost host;
  const std::string path = far.Owner().Path();
  const InputScript s = InputScript::Parse("tap " + path + "\nshot one\ndrag-path " + path + " " + path +
                                               " 2\nquit\ntap " + path + "\n",
                                           "play.txt");
  std::vector<std::string> front;
  InputScript::Front f;
  f.pointer = [&](Engine::PointerPhase phase, int x, int y) {
    front.push_back(std::to_string(static_cast<int>(phase)) + " " + std::to_string(x) + " " + std::to_string(y));
    Engine::PointerInput::Push({0, phase, {x + 0.5f, Engine::Screen::Height() - y - 0.5f}, {}});
  };
  f.shot = [&](const std::string& name) { front.push_back("shot " + name); };
  f.quit = [&] { front.push_back("quit"); };
  s.Play([&] { return host.StepFrame(); }, f);
  // The centre of (800, 100, 100, 100) from the lower left is window pixel (850, 1920 - 150).
  const std::vector<std::string> expected = {"0 850 1770", "2 850 1770", "shot one", "0 850 1770", "1 850 1770",
                                             "1 850 1770", "2 850 1770", "quit"};
  EXPECT_EQ(front, expected);
  // The drag stays on the button: both are clicks; the tap after quit never plays.
  EXPECT_EQ(log, (std::vector<std::string>{"click Far", "click Far"}));

  const InputScript missing = InputScript::Parse("frames 1\ntap /Nowhere\n", "play.txt");
  try {
    missing.Play([&] { return host.StepFrame(); });
    ADD_FAILURE() << "no error for a missing path";
  } catch (const InputScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "play.txt:2: no active object at '/Nowhere'");
  }
}

}  // namespace
}  // namespace Velloran
