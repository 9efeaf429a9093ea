/*
 * Checks pointer scripts from text to effect: parsing turns each line into a command with its line
 * number and arguments, a malformed script throws an error locating the fault, and playing drives
 * a headless host frame by frame, so the clicks land on real UI elements.
 */
#include "app/core/input_script.h"

#include <gtest/gtest.h>

#include "platform/host.h"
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
  // 14 in all: 3 from frames, 11 from the five pointer commands.
  EXPECT_EQ(s.FrameCount(), 3 + 4 + 7);
}

TEST(InputScript, AFaultNamesTheFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1\ntap 1 2\n", "play.txt:2: unknown command 'tap'"},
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
      // Matches a prefix only, so the message may go on after the expected text.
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
  // Script y grows downwards: 50 hits the 100-pixel-high button, 150 falls below it.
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
  // The third call returns false, which ends play before the script runs out.
  s.Play([&] { return ++calls < 3; });
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace Velloran
