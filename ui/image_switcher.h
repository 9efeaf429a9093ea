#pragma once
// ImageSwitcher: shows one sprite of its list on the image of its object (star bars: 0 lit,
// 1 unlit).
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace Engine {
class Image;
class SpriteAsset;
}  // namespace Engine

namespace Velloran {

class ImageSwitcher final : public Engine::Behaviour {
 public:
  // One sprite of the list: its key and size in pixels, as the image takes them.
  struct Sprite {
    std::string key;
    Engine::Vector2 pixelSize{};
    static Sprite Of(const Engine::SpriteAsset& asset);
  };

  ImageSwitcher() = default;
  ImageSwitcher(const ImageSwitcher& o) : Behaviour(o), imageList(o.imageList) {}

  // The image's sprite becomes imageList[index]. Throws std::out_of_range naming the index for
  // one outside the list, and std::logic_error when the object carries no image.
  void Show(int index);

  std::vector<Sprite> imageList;

 protected:
  void OnAwake() override;

 private:
  Engine::BehaviourRef<Engine::Image> _image;
};

}  // namespace Velloran
