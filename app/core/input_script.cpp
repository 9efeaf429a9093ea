#include "app/core/input_script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/core/game_app.h"
#include "framework/root.h"
#include "model/player_info_component.h"
#include "platform/draw_list.h"
#include "platform/scene.h"
#include "platform/pointer_input.h"
#include "platform/screen.h"

namespace Velloran {

namespace {

struct Syntax {
  const char* name;
  InputScript::Kind kind;
  int argCount;  // whole numbers, after the words
  const char* usage;
  int wordCount = 0;
};

const Syntax kSyntax[] = {
    {"frames", InputScript::Kind::Frames, 1, "frames N"},
    {"down", InputScript::Kind::Down, 2, "down X Y"},
    {"move", InputScript::Kind::Move, 2, "move X Y"},
    {"up", InputScript::Kind::Up, 2, "up X Y"},
    {"click", InputScript::Kind::Click, 2, "click X Y"},
    {"drag", InputScript::Kind::Drag, 5, "drag X1 Y1 X2 Y2 FRAMES"},
    {"tap", InputScript::Kind::Tap, 0, "tap PATH", 1},
    {"drag-path", InputScript::Kind::DragPath, 1, "drag-path PATH1 PATH2 FRAMES", 2},
    {"shot", InputScript::Kind::Shot, 0, "shot NAME", 1},
    {"quit", InputScript::Kind::Quit, 0, "quit"},
};

// A picture's name: a file name without folders.
bool IsShotName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// A whole number of at most 7 digits with an optional '-'.
bool ParseInt(std::string_view text, int& out) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 7) return false;
  int v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = negative ? -v : v;
  return true;
}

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

Engine::Vector2 ScreenPoint(int x, int y) {
  return {static_cast<float>(x) + 0.5f, static_cast<float>(Engine::Screen::Height() - y) - 0.5f};
}

void Push(Engine::PointerPhase phase, int x, int y) { Engine::PointerInput::Push({0, phase, ScreenPoint(x, y), {}}); }

// The window pixel at the centre of the object at `path` as it is shown.
void ShownPixel(const std::string& where, const std::string& path, int& x, int& y) {
  const Engine::SceneObject* object = Engine::SceneGraph::Instance().Find(path);
  Engine::Vector2 at{};
  if (object == nullptr) throw InputScriptError(where + "no active object at '" + path + "'");
  if (!Engine::ShownScreenCentre(*object, at)) throw InputScriptError(where + "'" + path + "' is not shown on the screen");
  x = static_cast<int>(std::floor(at.x));
  y = static_cast<int>(std::floor(static_cast<float>(Engine::Screen::Height()) - at.y));
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& fileName) {
  InputScript script;
  script.scriptName_ = fileName;
  int lineNo = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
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
    if (static_cast<int>(words.size()) - 1 != syntax->wordCount + syntax->argCount) {
      throw InputScriptError(where + "expected " + syntax->usage);
    }
    Command c{syntax->kind, lineNo, {0, 0, 0, 0, 0}, {}};
    for (int i = 0; i < syntax->wordCount; ++i) c.words[i] = std::string(words[static_cast<std::size_t>(i) + 1]);
    for (int i = 0; i < syntax->argCount; ++i) {
      const std::string_view word = words[static_cast<std::size_t>(syntax->wordCount + i) + 1];
      if (!ParseInt(word, c.args[i])) {
        throw InputScriptError(where + "bad number '" + std::string(word) + "' in " + syntax->usage);
      }
    }
    if (c.kind == Kind::Shot && !IsShotName(c.words[0])) {
      throw InputScriptError(where + "shot takes a file name without folders, not '" + c.words[0] + "'");
    }
    if (c.kind == Kind::DragPath && c.args[0] < 1) throw InputScriptError(where + "drag-path takes 1 frame or more");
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
      n += c.args[4] + 2;
    } else if (c.kind == Kind::DragPath) {
      n += c.args[0] + 2;
    } else if (c.kind == Kind::Shot) {
    } else if (c.kind == Kind::Quit) {
      return n + 1;
    } else {
      n += 1;
    }
  }
  return n;
}

void InputScript::Play(const std::function<bool()>& stepFrame, const Front& front) const {
  const auto push = [&front](Engine::PointerPhase phase, int x, int y) {
    if (front.pointer) {
      front.pointer(phase, x, y);
    } else {
      Push(phase, x, y);
    }
  };
  // Down at the start and a frame, `frames` moves each with a frame, up at the end; false once
  // the game stopped.
  const auto drag = [&](int x1, int y1, int x2, int y2, int frames) {
    push(Engine::PointerPhase::Down, x1, y1);
    if (!stepFrame()) return false;
    for (int i = 1; i <= frames; ++i) {
      const double t = static_cast<double>(i) / frames;
      push(Engine::PointerPhase::Move, static_cast<int>(x1 + (x2 - x1) * t), static_cast<int>(y1 + (y2 - y1) * t));
      if (!stepFrame()) return false;
    }
    push(Engine::PointerPhase::Up, x2, y2);
    return true;
  };
  for (const Command& c : commands_) {
    const int* a = c.args;
    const std::string where = scriptName_ + ":" + std::to_string(c.line) + ": ";
    switch (c.kind) {
      case Kind::Frames:
        for (int i = 0; i < a[0]; ++i)
          if (!stepFrame()) return;
        continue;
      case Kind::Down:
        push(Engine::PointerPhase::Down, a[0], a[1]);
        break;
      case Kind::Move:
        push(Engine::PointerPhase::Move, a[0], a[1]);
        break;
      case Kind::Up:
        push(Engine::PointerPhase::Up, a[0], a[1]);
        break;
      case Kind::Click:
        push(Engine::PointerPhase::Down, a[0], a[1]);
        push(Engine::PointerPhase::Up, a[0], a[1]);
        break;
      case Kind::Tap: {
        int x = 0, y = 0;
        ShownPixel(where, c.words[0], x, y);
        push(Engine::PointerPhase::Down, x, y);
        push(Engine::PointerPhase::Up, x, y);
        break;
      }
      case Kind::Drag:
        if (!drag(a[0], a[1], a[2], a[3], a[4])) return;
        break;
      case Kind::DragPath: {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ShownPixel(where, c.words[0], x1, y1);
        ShownPixel(where, c.words[1], x2, y2);
        if (!drag(x1, y1, x2, y2, a[0])) return;
        break;
      }
      case Kind::Shot:
        if (front.shot) front.shot(c.words[0]);
        continue;
      case Kind::Quit:
        if (front.quit) front.quit();
        return;
    }
    if (!stepFrame()) return;
  }
}

void InputScript::Play(GameApp& app, Front front) const {
  app.Start();
  if (!front.quit) front.quit = [&app] { app.Host().RequestQuit(); };
  Play([&app] { return app.StepFrame(); }, front);
}

std::string WalletSummary() {
  const EntityScene* scene = Root::RootScene();
  const PlayerInfoComponent* wallet = scene != nullptr ? scene->GetComponent<PlayerInfoComponent>() : nullptr;
  if (wallet == nullptr) return "no wallet yet";
  std::ostringstream out;
  out.precision(15);
  out << "money " << wallet->money << ", gems " << wallet->gem;
  return out.str();
}

}  // namespace Velloran
