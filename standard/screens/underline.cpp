/*
 * Adds the underline as one extra quad at the end of the text's glyph list. Awake finds the text
 * and asks the font cache for the glyph early; ModifyGlyphs looks it up again on each call, so the
 * bar uses the UV and atlas the cache gives at that moment.
 */
#include "standard/screens/underline.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace standard {

namespace {

constexpr uint32_t kUnderlineChar = '*';

// A colour channel as the 8-bit value it is drawn with: clamped, scaled,
// rounded to the nearest (halves to even).
float Quantise(float v) { return std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; }

}  // namespace

int Underline::FontSize() { return text ? text->ResolvedFontSize() : 0; }

void Underline::Awake() {
  text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  engine::FontCache* fonts = engine::FontCache::Current();
  if (!text || !fonts || !fonts->Ok()) {
    engine::Log::Warning("Text.font is null");
    engine::Destroy(this);
    return;
  }
  OnFontMaterialChanged();
}

void Underline::OnFontMaterialChanged() {
  if (engine::FontCache* fonts = engine::FontCache::Current()) fonts->GetGlyph(FontSize(), kUnderlineChar);
}

glm::vec2 Underline::GetUnderlineCharUV() {
  engine::FontCache* fonts = engine::FontCache::Current();
  const engine::FontCache::Glyph* g = fonts ? &fonts->GetGlyph(FontSize(), kUnderlineChar) : nullptr;
  if (!g || !g->valid) {
    engine::Log::Warning("GetCharacterInfo failed");
    // Drops the texture of an earlier lookup, so the bar does not keep using it after a failed
    // one.
    atlas_.reset();
    return {0, 0};
  }
  atlas_ = g->atlas;
  return g->uv.Center();
}

void Underline::ModifyGlyphs(std::vector<engine::GlyphQuad>& glyphs) {
  if (!IsActiveAndEnabled() || glyphs.empty()) return;
  const glm::vec2 first = glyphs.front().corners[0];  // lower left of the first glyph
  const glm::vec2 last = glyphs.back().corners[3];    // lower right of the last glyph
  // Starting from a copy of the last glyph gives any field not set below that glyph's value.
  engine::GlyphQuad bar = glyphs.back();
  bar.color = {Quantise(UnderlineColor.r), Quantise(UnderlineColor.g), Quantise(UnderlineColor.b),
               Quantise(UnderlineColor.a)};
  // Must come before atlas_ is read below, because this call also sets it.
  const glm::vec2 uv = GetUnderlineCharUV();
  // A rectangle of zero size makes the whole bar sample a single point, giving it an even fill.
  bar.uv = engine::Rect{uv.x, uv.y, 0, 0};
  bar.atlas = atlas_;
  // With bottoms at 10 and 6, LineOffset 1 and LineThickness 2, y is 8 - 1 = 7 and the bar spans 5
  // to 7.
  const float y = (first.y + last.y) / 2 - LineOffset;
  bar.corners[0] = {first.x, y - LineThickness};
  bar.corners[1] = {first.x, y};
  bar.corners[2] = {last.x, y};
  bar.corners[3] = {last.x, y - LineThickness};
  glyphs.push_back(bar);
}

}  // namespace standard
