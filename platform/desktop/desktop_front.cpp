/*
 * Opens an SDL window with its renderer and font, then runs as the host's frame hooks. Before the
 * updates the SDL queue is drained into events_, and at the end of the frame the draw list is
 * rebuilt, painted and presented. Pushed mouse and close events enter the same queue, so they take
 * the path of real input. The window's pixel size feeds three places that must agree: the pointer
 * scale, Screen and drawableHeight_, which turns upward y into SDL's downward y.
 */
#include "platform/desktop/desktop_front.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <stdexcept>

#include "platform/screen.h"

namespace Engine {

namespace {

std::string SdlFailure(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

std::string FindChineseFont() {
  // The single quotes keep the shell from touching the braces, and the format has no newline, so
  // the output is the bare path. If fc-match is not installed, the shell prints only to the
  // discarded stderr and the result is empty.
  FILE* pipe = popen("fc-match -f '%{file}' ':lang=zh-cn' 2>/dev/null", "r");
  if (pipe == nullptr) return {};
  std::string path;
  char buffer[512];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) path.append(buffer, n);
  pclose(pipe);
  return path;
}

std::unique_ptr<DesktopFront> DesktopFront::Open(HeadlessHost& host, const DesktopOptions& options, std::string& reason) {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as not chosen.
  const bool driverChosen = chosen != nullptr && *chosen != '\0';
  auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v != nullptr && *v != '\0';
  };
  // A driver named by the user skips this test, so SDL_VIDEODRIVER=offscreen opens a front with no
  // display at all.
  if (!driverChosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return nullptr;
  }
  // SDL falls back to drivers without a screen; only one asked for by name is a window.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();  // all of SDL (its D-Bus connection too): the front is its only user
    reason = "the window system did not start";
    return nullptr;
  }
  // The font is settled before any window exists, so a missing one fails without a window flashing
  // up. From here on failures throw instead of returning nullptr, because a display is present.
  std::string font = options.fontFile.empty() ? FindChineseFont() : options.fontFile;
  if (font.empty()) {
    SDL_Quit();  // all of SDL (its D-Bus connection too): the front is its only user
    throw std::runtime_error("fontconfig found no font for Chinese text: install fonts-wqy-microhei or name a font with --font FILE");
  }
  if (TTF_Init() != 0) {
    SDL_Quit();  // all of SDL (its D-Bus connection too): the front is its only user
    throw std::runtime_error(SdlFailure("the font library did not start"));
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                        options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = nullptr;
  if (window != nullptr) {
    const Uint32 flags = options.softwareRenderer ? SDL_RENDERER_SOFTWARE : 0;
    renderer = SDL_CreateRenderer(window, -1, flags);
    // Without the software option SDL picks the driver; if that fails, the software renderer is
    // the second try.
    if (renderer == nullptr && !options.softwareRenderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    // Built before the teardown, since later SDL calls may replace the text SDL_GetError returns.
    // A null window also leaves the renderer null, so this branch covers both failures.
    const std::string error = SdlFailure(window == nullptr ? "cannot open the window" : "cannot draw in the window");
    if (window != nullptr) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();  // all of SDL (its D-Bus connection too): the front is its only user
    throw std::runtime_error(error);
  }
  // From here the front owns the window, the renderer and both library start-ups, so an exception
  // below needs no cleanup by hand.
  std::unique_ptr<DesktopFront> front(new DesktopFront(host, window, renderer));
  front->drawer_ = std::make_unique<DrawListRenderer>(renderer, font);  // throws for a bad font; the destructor cleans up
  return front;
}

DesktopFront::DesktopFront(HeadlessHost& host, SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), events_(host) {
  // Gives Screen its size before the first frame, without waiting for a resize event.
  UpdateScreenSize();
}

DesktopFront::~DesktopFront() {
  // The drawer's textures belong to the renderer and its fonts to SDL_ttf, so it must go before
  // either is shut down.
  drawer_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  TTF_Quit();
  SDL_Quit();  // all of SDL (its D-Bus connection too): the front is its only user
}

void DesktopFront::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // With no drawable area the last good scale and size stay in force.
  if (w < 1 || h < 1) return;
  // A 540x960 window with a 1080x1920 output gives a scale of 2 on both axes.
  events_.SetPixelScale(ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f,
                        wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f);
  if (w != Screen::Width() || h != Screen::Height()) Screen::SetSize(w, h);
  drawableHeight_ = h;
}

void DesktopFront::BeforeUpdates() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    events_.Handle(event);
    // Done inside the loop, so mouse events queued after the resize are already mapped with the
    // new scale and height.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
  }
}

void DesktopFront::Render() {
  BuildDrawList(items_);
  drawer_->Draw(items_, drawableHeight_);
}

void DesktopFront::EndOfFrame() {
  Render();
  SDL_RenderPresent(renderer_);
}

void DesktopFront::PushMouse(PointerPhase phase, int x, int y) {
  SDL_Event event{};
  // WindowEvents ignores motion unless it has seen a press, so a pushed Move has an effect only
  // between a Down and an Up.
  if (phase == PointerPhase::Move) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(window_);
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.type = phase == PointerPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(window_);
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = phase == PointerPhase::Down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  // Only queued here: the game sees the event at the next BeforeUpdates.
  SDL_PushEvent(&event);
}

void DesktopFront::PushClose() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(window_);
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&event);
}

bool DesktopFront::SaveScreenshot(const std::string& path, std::string& error) {
  // Drawn afresh because the back buffer's contents are undefined after a present; for the same
  // reason the pixels are read before the present below.
  Render();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // The chain stops at the first step that fails, so SDL_GetError below describes that step.
  bool ok = surface != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
            IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) error = SDL_GetError();
  if (surface != nullptr) SDL_FreeSurface(surface);
  SDL_RenderPresent(renderer_);
  return ok;
}

}  // namespace Engine
