#pragma once
// Input scripts: pointer input played on the virtual clock (`velloran --headless --script FILE`).
//
// One command a line; '#' starts a comment; blank lines are skipped. Coordinates are window
// pixels from the top-left corner (as a person reads a screenshot), whole numbers; pointer 0.
//   frames N                  N frames (N >= 0)
//   down X Y | move X Y | up X Y
//                            the pointer event, then one frame that delivers it
//   click X Y                down and up at X Y, then one frame
//   drag X1 Y1 X2 Y2 FRAMES  down at the start and a frame, FRAMES moves along the line each
//                            with a frame (FRAMES >= 1), then up at the end and a frame
// The pixel (X, Y) is the screen point at its centre: (X + 0.5, height - Y - 0.5) with the origin
// at the lower left, for the screen's size when the command plays.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velloran {

class GameApp;

// A script that cannot be read or parsed: "FILE:LINE: what is wrong".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  enum class Kind { Frames, Down, Move, Up, Click, Drag };
  struct Command {
    Kind kind;
    int line;
    int args[5];
  };

  // Throws InputScriptError naming `fileName` and the line of the first fault.
  static InputScript Parse(std::string_view text, const std::string& fileName);
  static InputScript Load(const std::string& path);

  const std::vector<Command>& Commands() const { return commands_; }
  // Frames the script runs when played to its end.
  long long FrameCount() const;
  // Pushes each command's pointer events (Engine::PointerInput) and steps frames with
  // `stepFrame`, which returns false once the game stops; playing stops there too.
  void Play(const std::function<bool()>& stepFrame) const;
  void Play(GameApp& app) const;

 private:
  std::vector<Command> commands_;
};

}  // namespace Velloran
