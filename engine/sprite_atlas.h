#pragma once
// A sprite atlas: a named set of sprites, registered as an asset. Asking it
// for its sprites hands out copies named "<name>(Clone)", which the caller
// owns.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/sprite.h"

namespace engine {

class SpriteAtlas : public Object {
 public:
  SpriteAtlas() = default;
  explicit SpriteAtlas(std::vector<std::shared_ptr<Sprite>> sprites) : sprites_(std::move(sprites)) {}

  void Add(std::shared_ptr<Sprite> sprite) { sprites_.push_back(std::move(sprite)); }
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }
  // Copies of every sprite, in the order they were added.
  std::vector<std::shared_ptr<Sprite>> GetSprites() const {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(sprites_.size());
    for (const auto& s : sprites_) {
      if (!s) continue;
      auto copy = std::make_shared<Sprite>(s->SharedTexture(), s->rect, s->pivot, s->pixelsPerUnit);
      copy->SetName(s->Name() + "(Clone)");
      out.push_back(std::move(copy));
    }
    return out;
  }

 private:
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
