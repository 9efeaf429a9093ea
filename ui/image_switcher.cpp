/*
 * Puts a sprite picked by index from a list onto the image that sits on the same object.
 */
#include "ui/image_switcher.h"

#include <stdexcept>

#include "platform/asset_store.h"
#include "platform/ui_graphics.h"

namespace Velloran {

ImageSwitcher::Sprite ImageSwitcher::Sprite::Of(const Engine::SpriteAsset& asset) {
  return {asset.Key(), Engine::Vector2{static_cast<float>(asset.Width()), static_cast<float>(asset.Height())}};
}

void ImageSwitcher::OnAwake() { _image = Engine::BehaviourRef<Engine::Image>(Owner().GetBehaviour<Engine::Image>()); }

void ImageSwitcher::Show(int index) {
  // The sign is tested before the cast, since a negative index would become a huge unsigned value.
  // An empty list refuses every index.
  if (index < 0 || static_cast<std::size_t>(index) >= imageList.size())
    throw std::out_of_range("ImageSwitcher.Show: index " + std::to_string(index) + " outside a list of " +
                            std::to_string(imageList.size()));
  // An image put on the object after this behaviour woke is found here.
  if (!_image) OnAwake();
  Engine::Image* image = _image.Get();
  if (image == nullptr) throw std::logic_error("ImageSwitcher.Show: no image on " + Owner().Name());
  // Taken only after both checks, so a call that throws leaves the displayed sprite as it was.
  const Sprite& sprite = imageList[static_cast<std::size_t>(index)];
  image->SetSprite(sprite.key, sprite.pixelSize);
}

}  // namespace Velloran
