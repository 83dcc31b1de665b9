#include "standard/managers/sprite_atlas_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "standard/managers/single_instance.h"

namespace standard {

namespace {

std::string RemoveAll(std::string text, const std::string& part) {
  for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
  return text;
}

std::string TwoDigits(int n) {
  // As a "D2" format: the sign, then at least two digits.
  char buf[24];
  long long v = n;
  std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
  return buf;
}

// Calls fn(r, g, b, a) for every pixel of the region, rows from the bottom.
template <class Fn>
void ForEachPixel(const engine::Texture* texture, engine::Rect rect, Fn&& fn) {
  if (!texture) return;
  const int w = texture->Width(), h = texture->Height();
  const std::vector<uint8_t>& px = texture->Pixels();
  const int x0 = std::max(0, static_cast<int>(rect.x)), y0 = std::max(0, static_cast<int>(rect.y));
  const float xEnd = std::min(rect.x + rect.width, static_cast<float>(w));
  const float yEnd = std::min(rect.y + rect.height, static_cast<float>(h));
  for (int y = y0; static_cast<float>(y) < yEnd; ++y) {
    const size_t row = static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w);  // stored top row first
    for (int x = x0; static_cast<float>(x) < xEnd; ++x) {
      const uint8_t* p = &px[(row + static_cast<size_t>(x)) * 4];
      fn(p[0], p[1], p[2], p[3]);
    }
  }
}

}  // namespace

void SpriteAtlasManager::Awake() {
  if (!ClaimSingleInstance(instance_, this)) return;
  sprites_->clear();
  spriteList_->clear();
  if (!spriteAtlas) return;
  *sprites_ = spriteAtlas->GetSprites();
  for (const auto& s : *sprites_) (*spriteList_)[RemoveAll(s->Name(), "(Clone)")] = s;
}

engine::Sprite* SpriteAtlasManager::GetSprite(const std::string& name) const {
  auto it = spriteList_->find(name);
  return it == spriteList_->end() ? nullptr : it->second.get();
}

engine::Sprite* SpriteAtlasManager::GetCharacterPreview(int id) const { return GetSprite(TwoDigits(id)); }

engine::Sprite* SpriteAtlasManager::GetStageThumbnail(int stageNum) const {
  return GetSprite("Stage_" + TwoDigits(stageNum));
}

engine::Color SpriteAtlasManager::GetMostColor(const engine::Texture* texture, engine::Rect rect) {
  // Colours in first-seen order with their counts. An open-addressing table
  // (a power of two at least twice the pixel count, so never full) finds a
  // colour's entry in constant time: the count is linear in the pixels.
  std::vector<std::pair<uint32_t, int>> counts;
  const size_t pixels = texture ? texture->Pixels().size() / 4 : 0;
  size_t capacity = 16;
  int bits = 4;
  while (capacity < pixels * 2) capacity *= 2, ++bits;
  struct Slot {
    uint32_t key = 0;
    uint32_t entry = 0;  // index in `counts` + 1; 0 while the slot is free
  };
  std::vector<Slot> table(capacity);
  counts.reserve(std::min<size_t>(pixels, 1u << 16));
  ForEachPixel(texture, rect, [&](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (a == 0) return;
    const uint32_t key = (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | a;
    // The product's top bits: each depends on every bit of the key, where
    // its low bits depend only on the key's low bits (blue and alpha), so
    // colours that differ in red and green alone would share a few slots.
    size_t i = static_cast<size_t>((uint64_t{key} * 0x9E3779B97F4A7C15ull) >> (64 - bits));
    while (table[i].entry != 0 && table[i].key != key) i = (i + 1) & (capacity - 1);
    if (table[i].entry == 0) {
      counts.emplace_back(key, 1);
      table[i] = {key, static_cast<uint32_t>(counts.size())};
    } else {
      ++counts[table[i].entry - 1].second;
    }
  });
  if (counts.empty()) return engine::Color::White();
  // max_element keeps the first of equal counts.
  auto best = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  uint32_t k = best->first;
  return {((k >> 24) & 0xFF) / 255.0f, ((k >> 16) & 0xFF) / 255.0f, ((k >> 8) & 0xFF) / 255.0f, 1.0f};
}

engine::Color SpriteAtlasManager::GetAverageColor(const engine::Texture* texture, engine::Rect rect) {
  double r = 0, g = 0, b = 0;
  long n = 0;
  ForEachPixel(texture, rect, [&](uint8_t pr, uint8_t pg, uint8_t pb, uint8_t a) {
    if (a == 0) return;
    r += pr;
    g += pg;
    b += pb;
    ++n;
  });
  if (n == 0) return engine::Color::White();
  return {static_cast<float>(r / n / 255.0), static_cast<float>(g / n / 255.0), static_cast<float>(b / n / 255.0),
          1.0f};
}

}  // namespace standard
