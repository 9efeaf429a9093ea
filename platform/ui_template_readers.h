#pragma once
// Template readers of the engine's 2D UI (template_format.h): "rect" (a RectTransform: anchorMin,
// anchorMax, pivot, position, size), "Canvas", "Camera", "Image", "Label", "Button", "Toggle",
// "ToggleGroup", "CanvasGroup", "ViewportMask", "ScrollArea" and "VerticalLayout", each field
// named as the element's member; and the element kinds "RectTransform", "Graphic" and
// "Selectable" for binding checks. The scene behaviours' readers are here too.
#include <functional>
#include <string_view>

#include "platform/template_format.h"

namespace Engine {

void AddUiReaders(TemplateReaders& readers);
// Template readers of the engine's scene behaviours: "AudioSource" (clip: a key of the clip
// manifest, loop), "ParticleEffect" (duration: the main duration in seconds, from 0.001 to 86400;
// loop) and "Visual" (shape: Box, Disc or Quad; size; color; label; labelPixels).
void AddSceneReaders(TemplateReaders& readers);

// Calls `visit` with the name of every inline sprite tag of a rich text ("<sprite name=T_钱>",
// the name also in quotes), in order.
void ForEachInlineSprite(std::string_view text, const std::function<void(std::string_view)>& visit);

}  // namespace Engine
