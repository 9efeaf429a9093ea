// The window's events as the engine's notices, from events made by hand (no display needed).
#include "platform/desktop/window_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pointer_input.h"
#include "platform/screen.h"

namespace Engine {
namespace {

// Feeds hand-made SDL events to WindowEvents and checks which notices come out as short strings.
// Focus, pause and quit reach the host, which passes focus and pause to the attached recorder.
// Pointer events reach the same recorder through PointerInput, and only when Deliver runs. Feed
// therefore handles its whole batch first, delivers once and returns what was logged. Screen and
// PointerInput are shared static state, so SetUp and TearDown both put them back.
struct Recorder : IHostBehaviour, IPointerListener {
  std::vector<std::string> log;
  std::vector<PointerSource> sources;
  void OnFocus(bool hasFocus) override { log.push_back(hasFocus ? "focus" : "blur"); }
  void OnPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
  void OnPointerEvent(const PointerEvent& e) override {
    sources.push_back(e.source);
    log.push_back(std::to_string(e.pointerId) + ":" + std::to_string(static_cast<int>(e.phase)) + " " +
                  std::to_string(e.position.x) + "," + std::to_string(e.position.y));
  }
};

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

class WindowEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    PointerInput::Reset();
    PointerInput::AddListener(&recorder);
    host.Attach(&recorder);
    host.Start();
    // Starting the host may log notices of its own; dropping them lets the first Feed return only
    // what its events caused.
    recorder.log.clear();
  }
  void TearDown() override {
    PointerInput::RemoveListener(&recorder);
    PointerInput::Reset();
    Screen::Reset();
  }
  std::vector<std::string> Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) windowEvents.Handle(e);
    PointerInput::Deliver();
    std::vector<std::string> out;
    // The swap empties the recorder's log, so each Feed returns its own notices; sources is left
    // alone and keeps growing over a test.
    out.swap(recorder.log);
    return out;
  }

  HeadlessHost host;
  Recorder recorder;
  // Built from host, so it must stay declared after it: members are constructed in declaration
  // order.
  WindowEvents windowEvents{host};
};

TEST_F(WindowEventsTest, TheLeftButtonIsPointerZeroWhileHeldWithYFlipped) {
  // Window pixel (10, 0) is the top row: its centre is 959.5 pixels above the bottom.
  EXPECT_EQ(Feed({Motion(5, 5), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0),
                  Motion(20, 100), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 959), Motion(40, 40)}),
            (std::vector<std::string>{"0:0 10.500000,959.500000", "0:1 20.500000,859.500000", "0:2 30.500000,0.500000"}));
  // On a high-density display window coordinates are scaled to drawable pixels.
  windowEvents.SetPixelScale(2, 2);
  // The pixel centre is scaled before the flip: (10 + 0.5) * 2 = 21 across, and 960 - 21 = 939 up.
  EXPECT_EQ(Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10)}),
            (std::vector<std::string>{"0:0 21.000000,939.000000", "0:2 21.000000,939.000000"}));
  // The window's pointer is the mouse: a finger only while the touch's mouse simulation is on.
  EXPECT_EQ(recorder.sources, (std::vector<PointerSource>(5, PointerSource::Mouse)));
}

TEST_F(WindowEventsTest, FocusMinimiseAndCloseAreTheHostsNotices) {
  // Five events give four notices, because a second focus loss in a row is not reported again.
  EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
                  Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}),
            (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(host.QuitRequested());
  windowEvents.Handle(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(host.QuitRequested());
  HeadlessHost other;
  WindowEvents otherEvents(other);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  otherEvents.Handle(quit);
  EXPECT_TRUE(other.QuitRequested());
}

}  // namespace
}  // namespace Engine
