#pragma once
// Draws one underline bar under a whole UI text, from the left edge of its
// first glyph to the right edge of its last, whatever the number of lines:
// `LineOffset` below the mean bottom edge of those two glyphs,
// `LineThickness` high. The bar samples the centre of the font's "*" glyph
// (a solid part of the atlas). Without a font the effect removes itself.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/ui.h"

namespace standard {

class Underline : public engine::Behaviour, public engine::GlyphModifier {
  ENGINE_COMPONENT(Underline)
 public:
  engine::Color UnderlineColor{0, 0, 0, 1};
  float LineOffset = 1;
  float LineThickness = 2;

  engine::Ref<engine::Text> text;  // the text on the same object

  // Asks the font for "*" again (its atlas changed).
  void OnFontMaterialChanged();
  // The centre of "*" in the font atlas; (0, 0) with a warning when the
  // font has no such glyph.
  glm::vec2 GetUnderlineCharUV();
  void ModifyGlyphs(std::vector<engine::GlyphQuad>& glyphs) override;

 protected:
  void Awake() override;

 private:
  int FontSize();
  std::shared_ptr<engine::Texture> atlas_;
};

}  // namespace standard
