#pragma once
// Sprites of one atlas by name, two naming conventions over it (character
// previews by id, stage thumbnails by number) and two colour probes over a
// texture region.
//
// A name not in the atlas, or any name without an atlas, gives none. The
// probes read the texture row by row from the bottom, over the whole-pixel
// part of the region that lies inside the texture; fully transparent pixels
// are skipped, and a region without an opaque pixel gives white.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/sprite.h"
#include "engine/sprite_atlas.h"

namespace standard {

class SpriteAtlasManager : public engine::Behaviour {
  ENGINE_COMPONENT(SpriteAtlasManager)
 public:
  // ---- authored ----
  engine::Ref<engine::SpriteAtlas> spriteAtlas;  // may be none

  static SpriteAtlasManager* Instance() { return instance_.get(); }

  // The atlas's copies, taken when the manager wakes (owned here), and the
  // table by name with every "(Clone)" removed (a repeated name keeps the
  // last sprite).
  const std::vector<std::shared_ptr<engine::Sprite>>& Sprites() const { return *sprites_; }

  engine::Sprite* GetSprite(const std::string& name) const;
  // The id written with at least two digits: 7 -> "07", 123 -> "123".
  engine::Sprite* GetCharacterPreview(int id) const;
  // "Stage_03" for 3.
  engine::Sprite* GetStageThumbnail(int stageNum) const;

  // The most frequent opaque colour of the region (the first met among
  // equal counts), alpha 1.
  static engine::Color GetMostColor(const engine::Texture* texture, engine::Rect rect);
  // The mean colour of the region's opaque pixels, alpha 1.
  static engine::Color GetAverageColor(const engine::Texture* texture, engine::Rect rect);

 protected:
  void Awake() override;

 private:
  engine::Transient<std::vector<std::shared_ptr<engine::Sprite>>> sprites_;
  engine::Transient<std::map<std::string, std::shared_ptr<engine::Sprite>>> spriteList_;
  static inline engine::Ref<SpriteAtlasManager> instance_;
};

}  // namespace standard
