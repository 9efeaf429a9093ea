/*
 * Turns a text script into a list of commands and plays them as pointer events between frames.
 * Parse checks every command against the kSyntax table and stops at the first fault, so Play and
 * FrameCount can rely on the argument counts and ranges. Play pushes events first and then calls
 * stepFrame, which delivers them; when stepFrame returns false, the rest of the script is dropped.
 */
#include "app/core/input_script.h"

#include <fstream>
#include <sstream>

#include "app/core/game_app.h"
#include "platform/pointer_input.h"
#include "platform/screen.h"

namespace Velloran {

namespace {

struct Syntax {
  const char* name;
  InputScript::Kind kind;
  int argCount;
  const char* usage;
};

// Parse takes both the argument count and the error text from this table. A new command also needs
// a case in Play and, unless it takes one frame, in FrameCount.
const Syntax kSyntax[] = {
    {"frames", InputScript::Kind::Frames, 1, "frames N"},
    {"down", InputScript::Kind::Down, 2, "down X Y"},
    {"move", InputScript::Kind::Move, 2, "move X Y"},
    {"up", InputScript::Kind::Up, 2, "up X Y"},
    {"click", InputScript::Kind::Click, 2, "click X Y"},
    {"drag", InputScript::Kind::Drag, 5, "drag X1 Y1 X2 Y2 FRAMES"},
};

// A whole number of at most 7 digits with an optional '-'.
bool ParseInt(std::string_view text, int& out) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Rejects a lone '-' as well as an empty word. Seven digits give at most 9999999, so v cannot
  // overflow an int. out is written only on success.
  if (text.empty() || text.size() > 7) return false;
  int v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = negative ? -v : v;
  return true;
}

// The words are views into line, so they stay valid only while the script text does.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Flips y and moves to the pixel's centre. With a height of 1080, pixel (100, 200) becomes (100.5,
// 879.5).
Engine::Vector2 ScreenPoint(int x, int y) {
  return {static_cast<float>(x) + 0.5f, static_cast<float>(Engine::Screen::Height() - y) - 0.5f};
}

void Push(Engine::PointerPhase phase, int x, int y) { Engine::PointerInput::Push({0, phase, ScreenPoint(x, y), {}}); }

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
  InputScript script;
  int lineNo = 0;
  std::size_t start = 0;
  // The <= lets an empty text or the empty piece after a final newline pass through once; the
  // break on end == text.size() then ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Removes the '\r' of a Windows line ending, which would otherwise stick to the last word and
    // make its number invalid.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    const std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
      if (words[0] == s.name) syntax = &s;
    if (syntax == nullptr) throw InputScriptError(where + "unknown command '" + std::string(words[0]) + "'");
    if (static_cast<int>(words.size()) - 1 != syntax->argCount) {
      throw InputScriptError(where + "expected " + syntax->usage);
    }
    Command c{syntax->kind, lineNo, {0, 0, 0, 0, 0}};
    for (int i = 0; i < syntax->argCount; ++i) {
      if (!ParseInt(words[static_cast<std::size_t>(i) + 1], c.args[i])) {
        throw InputScriptError(where + "bad number '" + std::string(words[static_cast<std::size_t>(i) + 1]) + "' in " + syntax->usage);
      }
    }
    if (c.kind == Kind::Frames && c.args[0] < 0) throw InputScriptError(where + "frames takes a count of 0 or more");
    if (c.kind == Kind::Drag && c.args[4] < 1) throw InputScriptError(where + "drag takes 1 frame or more");
    script.commands_.push_back(c);
    if (end == text.size()) break;
  }
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputScriptError(path + ": cannot read the input script");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw InputScriptError(path + ": cannot read the input script");
  return Parse(text.str(), path);
}

long long InputScript::FrameCount() const {
  long long n = 0;
  for (const Command& c : commands_) {
    if (c.kind == Kind::Frames) {
      n += c.args[0];
    } else if (c.kind == Kind::Drag) {
      // One frame for the press, one for each move and one for the release: a drag over 4 frames
      // counts 6.
      n += c.args[4] + 2;
    } else {
      n += 1;
    }
  }
  return n;
}

void InputScript::Play(const std::function<bool()>& stepFrame) const {
  for (const Command& c : commands_) {
    const int* a = c.args;
    switch (c.kind) {
      case Kind::Frames:
        for (int i = 0; i < a[0]; ++i)
          if (!stepFrame()) return;
        // Skips the shared stepFrame after the switch, so "frames 3" runs three frames and "frames
        // 0" none.
        continue;
      case Kind::Down:
        Push(Engine::PointerPhase::Down, a[0], a[1]);
        break;
      case Kind::Move:
        Push(Engine::PointerPhase::Move, a[0], a[1]);
        break;
      case Kind::Up:
        Push(Engine::PointerPhase::Up, a[0], a[1]);
        break;
      case Kind::Click:
        Push(Engine::PointerPhase::Down, a[0], a[1]);
        Push(Engine::PointerPhase::Up, a[0], a[1]);
        break;
      case Kind::Drag: {
        Push(Engine::PointerPhase::Down, a[0], a[1]);
        if (!stepFrame()) return;
        for (int i = 1; i <= a[4]; ++i) {
          // Reaches exactly 1 on the last move, so that move lands on the end point. The casts
          // drop fractions: from 0 to 10 in 4 frames, x goes 2, 5, 7, 10.
          const double t = static_cast<double>(i) / a[4];
          Push(Engine::PointerPhase::Move, static_cast<int>(a[0] + (a[2] - a[0]) * t), static_cast<int>(a[1] + (a[3] - a[1]) * t));
          if (!stepFrame()) return;
        }
        Push(Engine::PointerPhase::Up, a[2], a[3]);
        break;
      }
    }
    if (!stepFrame()) return;
  }
}

void InputScript::Play(GameApp& app) const {
  // Commands push input before their first step, so the app is started beforehand. If start-up
  // failed, the first StepFrame returns false and playing ends.
  app.Start();
  Play([&app] { return app.StepFrame(); });
}

}  // namespace Velloran
