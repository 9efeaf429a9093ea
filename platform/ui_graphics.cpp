/*
 * Holds an image's sprite as a key and a pixel size, with no pointer to the asset, and copies that
 * size to the rectangle only when SetNativeSize is called.
 */
#include "platform/ui_graphics.h"

#include "platform/asset_store.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Engine {

void Image::SetSprite(const SpriteAsset* sprite) {
  if (sprite == nullptr) {
    // An empty key is what SetNativeSize tests for.
    SetSprite(std::string(), Vector2{});
    return;
  }
  SetSprite(sprite->Key(), Vector2{static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())});
}

void Image::SetSprite(std::string key, Vector2 pixelSize) {
  spriteKey_ = std::move(key);
  spriteSize_ = pixelSize;
}

void Image::SetNativeSize() {
  if (spriteKey_.empty() || !IsAttached()) return;
  if (RectTransform* rt = RectTransform::Of(Owner())) rt->SetSize(spriteSize_);
}

}  // namespace Engine
