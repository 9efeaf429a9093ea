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
//   tap PATH                 click at the centre of the object at scene path PATH as the main
//                            camera or the UI shows it (Engine::ShownScreenCentre), then a frame
//   drag-path PATH1 PATH2 FRAMES
//                            drag from PATH1's centre to PATH2's
//   shot NAME                a picture of the window (the front's; none headless)
//   quit                     the quit notice (through the window: its close button, then a
//                            frame); playing ends
// Paths are found when the command plays; one not shown then stops the play with
// InputScriptError naming the line.
// The pixel (X, Y) is the screen point at its centre: (X + 0.5, height - Y - 0.5) with the origin
// at the lower left, for the screen's size when the command plays.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pointer_input.h"

namespace Velloran {

class GameApp;

// A script that cannot be read or parsed: "FILE:LINE: what is wrong".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  enum class Kind { Frames, Down, Move, Up, Click, Drag, Tap, DragPath, Shot, Quit };
  struct Command {
    Kind kind;
    int line;
    int args[5];
    std::string words[2];  // tap, drag-path: the paths; shot: the name
  };

  // Where a played script's input goes. Unset parts: the pointer events go straight to
  // Engine::PointerInput, `shot` does nothing, `quit` asks the host to quit (the GameApp play) or
  // ends the play.
  struct Front {
    // A left-button event at window pixel (x, y) from the top-left corner.
    std::function<void(Engine::PointerPhase, int x, int y)> pointer;
    std::function<void(const std::string& name)> shot;
    std::function<void()> quit;
  };

  // Throws InputScriptError naming `fileName` and the line of the first fault.
  static InputScript Parse(std::string_view text, const std::string& fileName);
  static InputScript Load(const std::string& path);

  const std::vector<Command>& Commands() const { return commands_; }
  // Frames the script runs when played to its end.
  long long FrameCount() const;
  // Pushes each command's pointer events (Engine::PointerInput) and steps frames with
  // `stepFrame`, which returns false once the game stops; playing stops there too.
  void Play(const std::function<bool()>& stepFrame, const Front& front = {}) const;
  void Play(GameApp& app, Front front = {}) const;

 private:
  std::string scriptName_;

  std::vector<Command> commands_;
};

// The wallet as a shot's log line shows it: "money M, gems G" ("no wallet yet" before the
// start-up made it).
std::string WalletSummary();

}  // namespace Velloran
