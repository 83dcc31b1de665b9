#pragma once
// Textured parallelograms (turned, stretched or mirrored sprites) drawn
// straight into a 32-bit ARGB target, a row span at a time: each pixel whose
// centre lies in the quad takes its texel place from one affine map, is
// sampled (bilinear or nearest) from premultiplied texels, tinted, and
// blended over what is below. No intermediate image and no allocation.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/sprite.h"

namespace engine {

// A texture's texels premultiplied by their alpha (ARGB, rows from the
// top), as the rasteriser samples them; gray keeps the luminance.
struct PremultipliedTexels {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  bool smooth = true;  // bilinear (else nearest)
  // Where a sample can show anything: half-planes a x + b y <= c (x along
  // a row, y down, in texels) whose intersection holds every sample place
  // that reads a texel that is not clear. Empty: no such bound is known.
  struct Side {
    float a, b, c;
  };
  std::vector<Side> shows;
  void From(const Texture& texture, bool gray);  // FindWhatShows included
  void FindWhatShows();                          // after the pixels change
  // Room FindWhatShows works in, kept so that a redraw allocates nothing.
  std::vector<glm::vec2> corners, hull;
};

// The pixels drawn into: ARGB, `pitch` pixels a row, and the clip (x0, y0,
// x1, y1: y down, end exclusive) within its size.
struct RasterTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
  int clip[4] = {};
};

// Draws the quad with corners lower left, upper left, upper right, lower
// right (output pixels, y down) showing the part `uv` (y from the top) of
// the texels, tinted by `tint` (RGBA bytes). `bounds` gets the quad's whole
// pixel bounds (x, y, w, h, before the clip). False when the corners are
// not a parallelogram (nothing is drawn).
bool DrawAffineQuad(const RasterTarget& target, const PremultipliedTexels& texels, const glm::vec2 corners[4], Rect uv,
                    const uint8_t tint[4], int bounds[4]);

// Copies the texels' w x h part at (sx, sy) (rows from the top) to (x, y)
// of the target, tinted, within its clip: an upright copy at the texels'
// own size.
void CopyTinted(const RasterTarget& target, const PremultipliedTexels& texels, int sx, int sy, int w, int h, int x, int y,
                const uint8_t tint[4]);

// A quad drawn once at the origin (a stretched or mirrored sprite at whole
// pixels) and kept: its premultiplied samples and, per row, the runs of
// pixels that show, so that a copy skips what is clear and copies what is
// opaque. Drawn anywhere by whole pixels it gives the same pixels as the
// quad drawn there by DrawAffineQuad.
struct KeptImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  // Per run: first pixel (bits 0-15), length (16-30), opaque (31).
  std::vector<uint32_t> runs;
  std::vector<uint32_t> rows;  // each row's first run; height + 1 entries
  // Samples the quad whose corners (as DrawAffineQuad's, at whole pixels)
  // lie within w x h from the origin.
  void Draw(const PremultipliedTexels& texels, const glm::vec2 corners[4], Rect uv, int w, int h);
  // Blends the image, tinted, over the target with its corner at (x, y).
  void Blit(const RasterTarget& target, int x, int y, const uint8_t tint[4]) const;
};

}  // namespace engine
