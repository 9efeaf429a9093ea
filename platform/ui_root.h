#pragma once
// The launcher's UI: "UIRoot" becomes the window canvas, drawn by the orthographic camera on
// "UICamera" (the canvas sizes that camera, see canvas.h), with its layer roots stretched over
// it; "MainCameraRoot" carries the perspective main camera. The UI camera stands at
// (0, 0, -100) looking along +z, so the window canvas (100 in front of it) is centred on the
// world's origin, where single-precision positions are finest. Only the UI camera draws it.
namespace Engine {

class SceneObject;

// The layer of the UI's objects: the UI root with its layer roots, and every window instance.
inline constexpr const char* kUiLayer = "UI";

// Adds what is missing to the launcher's children "UIRoot" (and every child of it), "UICamera"
// and "MainCameraRoot"; children that are absent are skipped; the UI root and everything under it
// take the layer kUiLayer. Calling it again changes nothing.
void SetUpLauncherUi(SceneObject& launcher);

}  // namespace Engine
