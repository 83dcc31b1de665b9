// The span rasteriser against the way turned sprites were drawn before it:
// the texels resampled (alpha-weighted bilinear, or nearest) at each pixel
// centre of the quad, then blended in place in floating point. And a kept
// image, copied anywhere by whole pixels, against the quad drawn there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include "engine/affine_raster.h"
#include "engine/sprite.h"
#include "engine/transform.h"

using namespace engine;

namespace {

// Size of the target in pixels. Each buffer here holds kW * kH pixels row after row with no
// padding, so pixel (x, y) is at y * kW + x. Reference relies on these constants too, as it is
// passed no size.
constexpr int kW = 160, kH = 120;

// A 24x16 texture with colour in every channel and soft, clear edges.
Texture Art(bool smooth) {
  Texture t(24, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      // Distance to the nearest border in texels, over 3: alpha runs 0, 1/3, 2/3, 1 inwards from
      // the border. In the middle the quotient reaches 7 / 3, hence the clamp below.
      const float edge = std::min(std::min(x, 23 - x), std::min(y, 15 - y)) / 3.0f;
      t.SetPixel(x, y, Color{x / 23.0f, y / 15.0f, (x + y) % 3 / 2.0f, std::clamp(edge, 0.0f, 1.0f)});
    }
  t.smooth = smooth;
  return t;
}

// A gradient to blend over, opaque.
std::vector<uint32_t> Background() {
  // Red grows by about 1.6 a column and green by about 2.1 a row, so no two pixels are alike and a
  // sprite blended one pixel off gives different values.
  std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      px[static_cast<size_t>(y) * kW + x] = 0xFF000000u | static_cast<uint32_t>(x * 255 / kW) << 16 |
                                            static_cast<uint32_t>(y * 255 / kH) << 8 | 0x40u;
  return px;
}

// The quad of a w x h sprite centred at `centre` turned by `degrees` (y down).
void Corners(glm::vec2 centre, float w, float h, float degrees, glm::vec2 out[4]) {
  // With y down, a positive angle turns the sprite clockwise on the screen.
  const float a = degrees * 3.14159265f / 180.0f;
  const glm::vec2 along{std::cos(a) * w / 2, std::sin(a) * w / 2}, up{std::sin(a) * h / 2, -std::cos(a) * h / 2};
  // The order is bottom left, top left, top right, bottom right, as seen before turning. A 24x16
  // sprite at (80, 60) and 0 degrees has along = (12, 0) and up = (0, -8), giving (68, 68), (68,
  // 52), (92, 52), (92, 68).
  out[0] = centre - along - up, out[1] = centre - along + up, out[2] = centre + along + up, out[3] = centre + along - up;
}

// The earlier drawing, in floating point.
void Reference(const Texture& tex, const glm::vec2 p[4], Rect uv, const uint8_t tint[4], const int clip[4],
               std::vector<uint32_t>& px) {
  // The quad is spanned from its bottom left corner: e1 runs along the bottom edge and e2 up the
  // left one. p[2] is never read, so the result is only right for a parallelogram.
  const glm::vec2 e1 = p[3] - p[0], e2 = p[1] - p[0];
  const float det = e1.x * e2.y - e1.y * e2.x;
  const int tw = tex.Width(), th = tex.Height();
  // v0 belongs to the bottom edge and v1 to the top one, so the unmirrored rectangle puts texel
  // row 0 at the top. A negative width makes u0 larger than u1, which mirrors the sprite.
  const float u0 = uv.x * tw, u1 = (uv.x + uv.width) * tw, v0 = (uv.y + uv.height) * th, v1 = uv.y * th;
  // The texels the uv rectangle covers, inclusive. For x = 0.75 and width = -0.5 on 24 texels, u0
  // = 18 and u1 = 6, giving columns 6 to 17. The 1e-3 keeps a rounding error at a whole number
  // from adding another column or row.
  const int xmin = std::clamp(static_cast<int>(std::floor(std::min(u0, u1) + 1e-3f)), 0, tw - 1);
  const int xmax = std::clamp(static_cast<int>(std::ceil(std::max(u0, u1) - 1e-3f)) - 1, xmin, tw - 1);
  const int ymin = std::clamp(static_cast<int>(std::floor(std::min(v0, v1) + 1e-3f)), 0, th - 1);
  const int ymax = std::clamp(static_cast<int>(std::ceil(std::max(v0, v1) - 1e-3f)) - 1, ymin, th - 1);
  // Clamping repeats the edge texel of the covered part, so bilinear filtering at its border does
  // not pull in texels from outside it.
  auto texel = [&](int x, int y) { return &tex.Pixels()[(static_cast<size_t>(std::clamp(y, ymin, ymax)) * tw + std::clamp(x, xmin, xmax)) * 4]; };
  for (int y = std::max(0, clip[1]); y < std::min(kH, clip[3]); ++y)
    for (int x = std::max(0, clip[0]); x < std::min(kW, clip[2]); ++x) {
      const glm::vec2 q = glm::vec2(x + 0.5f, y + 0.5f) - p[0];
      // Solves q = s * e1 + t * e2 by cross products: s is the share of the way along the bottom
      // edge, t the share of the way up.
      const float s = (q.x * e2.y - q.y * e2.x) / det, t = (e1.x * q.y - e1.y * q.x) / det;
      // Half open, so a pixel centre lying exactly on an edge shared by two quads belongs to one
      // of them only.
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      const float tx = u0 + s * (u1 - u0), ty = v0 + t * (v1 - v0);
      float r = 0, g = 0, b = 0, a = 0;
      if (tex.smooth) {
        // Texel centres lie at half coordinates. At tx = 3.5, fx is 3 and ax is 0, so column 3
        // gets the whole weight.
        const float fx = tx - 0.5f, fy = ty - 0.5f;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const float ax = fx - ix, ay = fy - iy;
        const float wt[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
        const uint8_t* c[4] = {texel(ix, iy), texel(ix + 1, iy), texel(ix, iy + 1), texel(ix + 1, iy + 1)};
        for (int i = 0; i < 4; ++i) {
          // Colour is weighted by alpha as well as by distance. Halfway between opaque white and
          // clear black, r is 127.5 * 255 / 127.5 = 255 and a is 127.5: the edge stays white and
          // only fades.
          const float wa = wt[i] * c[i][3];
          r += wa * c[i][0], g += wa * c[i][1], b += wa * c[i][2], a += wa;
        }
        // Where the four texels are clear the sum is zero. Skipping the division avoids a NaN, and
        // blending with a = 0 leaves the pixel as it was.
        if (a > 0) r /= a, g /= a, b /= a;
      } else {
        const uint8_t* c = texel(static_cast<int>(std::floor(tx)), static_cast<int>(std::floor(ty)));
        r = c[0], g = c[1], b = c[2], a = c[3];
      }
      r *= tint[0] / 255.0f, g *= tint[1] / 255.0f, b *= tint[2] / 255.0f, a *= tint[3] / 255.0f;
      uint32_t& d = px[static_cast<size_t>(y) * kW + x];
      auto over = [&](float src, int shift) {
        const float below = static_cast<float>((d >> shift) & 255);
        // Source over destination on a 0 to 255 scale: src 200 with a = 128 over 64 gives (25600 +
        // 8128) / 255, rounded to 132.
        return static_cast<uint32_t>(std::lround((src * a + below * (255 - a)) / 255)) << shift;
      };
      const float da = static_cast<float>(d >> 24);
      // The right side is worked out in full before d is written, so each channel still blends
      // with the old pixel. Over an opaque background alpha stays 255.
      d = static_cast<uint32_t>(std::lround(a + da * (255 - a) / 255)) << 24 | over(r, 16) | over(g, 8) | over(b, 0);
    }
}

struct Difference {
  // The largest difference found in a single channel of a single pixel.
  int worst = 0;
  // The average over the whole buffer of each pixel's worst channel, so pixels the quad never
  // touches pull it down.
  double mean = 0;
  int far = 0;  // pixels off by more than 8 in a channel
};

// Expects b to be at least as long as a. Alpha is compared like the colour channels.
Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  Difference d;
  long sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
    // The channels are turned into int before subtracting, as an unsigned difference would wrap
    // round.
    d.worst = std::max(d.worst, worst);
    sum += worst;
    d.far += worst > 8;
  }
  d.mean = static_cast<double>(sum) / static_cast<double>(a.size());
  return d;
}

TEST(AffineRasterTest, MatchesTheEarlierDrawingAtAnglesSizesAlphasAndClips) {
  struct Case {
    const char* what;
    glm::vec2 centre;
    float w, h, degrees;
    uint8_t tint[4];
    bool smooth;
    int clip[4];  // x0, y0, x1, y1
    Rect uv;
  } cases[] = {
      {"upright, the texels' own size", {80, 60}, 24, 16, 0, {255, 255, 255, 255}, true, {0, 0, kW, kH}, {0, 0, 1, 1}},
      {"turned a little, magnified", {80, 60}, 96, 64, 10, {255, 255, 255, 255}, true, {0, 0, kW, kH}, {0, 0, 1, 1}},
      {"turned 45, half alpha", {80, 60}, 70, 50, 45, {255, 255, 255, 128}, true, {0, 0, kW, kH}, {0, 0, 1, 1}},
      {"turned past 90, tinted", {80, 60}, 60, 40, 117, {255, 128, 64, 255}, true, {0, 0, kW, kH}, {0, 0, 1, 1}},
      {"small and shrunk", {40, 30}, 9, 6, 33, {255, 255, 255, 255}, true, {0, 0, kW, kH}, {0, 0, 1, 1}},
      {"nearest texels", {80, 60}, 72, 48, 20, {255, 255, 255, 200}, false, {0, 0, kW, kH}, {0, 0, 1, 1}},
      {"past the target's corner", {4, 3}, 90, 60, 30, {255, 255, 255, 255}, true, {0, 0, kW, kH}, {0, 0, 1, 1}},
      {"past the far edges", {150, 115}, 90, 60, 250, {255, 255, 255, 255}, true, {0, 0, kW, kH}, {0, 0, 1, 1}},
      {"within a clip", {80, 60}, 100, 70, 60, {255, 255, 255, 255}, true, {50, 40, 110, 75}, {0, 0, 1, 1}},
      {"mirrored part of the texels", {80, 60}, 80, 50, 15, {255, 255, 255, 255}, true, {0, 0, kW, kH}, {0.75f, 0.25f, -0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Texture tex = Art(c.smooth);
    PremultipliedTexels texels;
    texels.From(tex, false);
    glm::vec2 p[4];
    Corners(c.centre, c.w, c.h, c.degrees, p);
    // Both drawings start from the same background, so what differs afterwards comes from the
    // drawing alone.
    std::vector<uint32_t> drawn = Background(), expected = Background();
    RasterTarget target;
    target.pixels = drawn.data();
    target.pitch = target.width = kW, target.height = kH;
    std::copy_n(c.clip, 4, target.clip);
    int bounds[4];
    ASSERT_TRUE(DrawAffineQuad(target, texels, p, c.uv, c.tint, bounds));
    Reference(tex, p, c.uv, c.tint, c.clip, expected);
    const Difference d = Compare(drawn, expected);
    // Nearest texels: a pixel centre on a texel edge may take either side.
    if (c.smooth) {
      // Only filtered texels get this limit: a nearest texel that falls the other way can change a
      // channel by a large step, as Art's blue drops from 1 to 0 between neighbours.
      EXPECT_LE(d.worst, 12);
    }
    EXPECT_LE(d.far, c.smooth ? 2 : 8) << "only a few pixels on an edge may fall the other way";
    EXPECT_LT(d.mean, 0.5);
    // Outside the clip nothing changes.
    const std::vector<uint32_t> before = Background();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Only the case with the clip 50, 40, 110, 75 leaves pixels to check here; the other clips
        // cover the whole target.
        if (x >= c.clip[0] && x < c.clip[2] && y >= c.clip[1] && y < c.clip[3]) continue;
        ASSERT_EQ(drawn[static_cast<size_t>(y) * kW + x], before[static_cast<size_t>(y) * kW + x]) << x << "," << y;
      }
  }
}

TEST(AffineRasterTest, NotAParallelogramIsLeftToTheCaller) {
  const Texture tex = Art(true);
  PremultipliedTexels texels;
  texels.From(tex, false);
  std::vector<uint32_t> px = Background();
  RasterTarget target{px.data(), kW, kW, kH, {0, 0, kW, kH}};
  // A parallelogram would need its third corner at p1 + p3 - p0 = (40, 10), and here it is (60,
  // 5).
  const glm::vec2 kite[4] = {{10, 50}, {10, 10}, {60, 5}, {40, 50}};
  const uint8_t white[4] = {255, 255, 255, 255};
  int bounds[4];
  EXPECT_FALSE(DrawAffineQuad(target, texels, kite, {0, 0, 1, 1}, white, bounds));
  // A refusal must also leave the target untouched, so that the caller can draw the quad another
  // way over the same pixels.
  EXPECT_EQ(px, Background());
}

TEST(AffineRasterTest, KeptImageCopiedByWholePixelsGivesTheQuadDrawnThere) {
  const Texture tex = Art(true);
  PremultipliedTexels texels;
  texels.From(tex, false);
  const int w = 61, h = 37;  // a stretch of the 24x16 texels
  // The corner order of Corners, with the top left corner on (0, 0), so the image fills exactly
  // 61x37 pixels.
  const glm::vec2 atOrigin[4] = {{0, h}, {0, 0}, {w, 0}, {w, h}};
  for (Rect uv : {Rect{0, 0, 1, 1}, Rect{1, 0, -1, 1}}) {  // plain and mirrored
    KeptImage kept;
    // Drawn once for each uv and then copied to the four places; tint and clip come in only with
    // Blit.
    kept.Draw(texels, atOrigin, uv, w, h);
    struct Place {
      int x, y;
      uint8_t tint[4];
      int clip[4];
    } places[] = {
        {20, 30, {255, 255, 255, 255}, {0, 0, kW, kH}},
        {-15, -9, {255, 255, 255, 255}, {0, 0, kW, kH}},      // past the corner
        {120, 100, {200, 100, 255, 140}, {0, 0, kW, kH}},   // past the far edges, tinted
        {50, 40, {255, 255, 255, 255}, {60, 45, 90, 70}},    // clipped
    };
    for (const Place& at : places) {
      SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
      std::vector<uint32_t> copied = Background(), drawn = Background();
      RasterTarget onto{copied.data(), kW, kW, kH, {}};
      std::copy_n(at.clip, 4, onto.clip);
      kept.Blit(onto, at.x, at.y, at.tint);
      onto.pixels = drawn.data();
      glm::vec2 p[4];
      // A shift by whole pixels leaves each pixel centre where it was relative to the quad, so the
      // same texels and weights apply.
      for (int i = 0; i < 4; ++i) p[i] = atOrigin[i] + glm::vec2(at.x, at.y);
      int bounds[4];
      DrawAffineQuad(onto, texels, p, uv, at.tint, bounds);
      // Exact equality, with no tolerance: a kept image has to be interchangeable with drawing the
      // quad.
      EXPECT_EQ(copied, drawn);
    }
  }
}

}  // namespace

TEST(AffineRasterTest, TintedCopyGivesTheQuadDrawnAtTheTexelsOwnSize) {
  const Texture tex = Art(false);
  PremultipliedTexels texels;
  // The last two places leave 7x9 and 6x9 pixels of the copy on the target, so the source start
  // must move along with the cut at the left and top.
  texels.From(tex, false);
  // The texels' right half, 12x16, copied at (30, 20) and past the corner.
  for (glm::ivec2 at : {glm::ivec2(30, 20), glm::ivec2(-5, -7), glm::ivec2(kW - 6, kH - 9)}) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    const uint8_t tint[4] = {250, 180, 60, 200};
    std::vector<uint32_t> copied = Background(), drawn = Background();
    RasterTarget onto{copied.data(), kW, kW, kH, {0, 0, kW, kH}};
    CopyTinted(onto, texels, 12, 0, 12, 16, at.x, at.y, tint);
    onto.pixels = drawn.data();
    const glm::vec2 p[4] = {glm::vec2(at.x, at.y + 16), glm::vec2(at.x, at.y), glm::vec2(at.x + 12, at.y), glm::vec2(at.x + 12, at.y + 16)};
    int bounds[4];
    // The uv rectangle is the same right half: 0.5 * 24 = 12. At the texels' own size each pixel
    // centre meets a texel centre: pixel 30 has its centre half a pixel in, at 12.5, which is
    // texel 12.
    DrawAffineQuad(onto, texels, p, {0.5f, 0, 0.5f, 1}, tint, bounds);
    EXPECT_EQ(copied, drawn);
  }
}

// Skipping what cannot show changes no pixel: a sprite that is clear but
// for a slanted stroke and a dot at its edge, drawn with the bound and
// without it, turned, upright, mirrored, nearest, clipped and tinted. And a
// wholly clear sprite draws nothing.
TEST(AffineRasterTest, SkippingWhatIsClearChangesNoPixel) {
  Texture tex(40, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 40; ++x) {
      // The stroke is five texels wide in each of rows 5 to 27, for example columns 16 to 20 in
      // row 10. The dot sits alone in the last column, above the stroke's rows, where a bound
      // drawn too tight would lose it.
      const bool stroke = std::abs(x - 8 - y) < 3 && y > 4 && y < 28, dot = x == 39 && y == 2;
      tex.SetPixel(x, y, stroke || dot ? Color{x / 39.0f, 0.5f, y / 31.0f, dot ? 1.0f : 0.3f + y / 50.0f} : Color{0, 0, 0, 0});
    }
  struct Case {
    float degrees, w, h;
    Rect uv;
    bool smooth;
    uint8_t tint[4];
    int clip[4];
  };
  const Case cases[] = {
      {33, 90, 70, {0, 0, 1, 1}, true, {255, 255, 255, 255}, {0, 0, kW, kH}},
      {0, 61, 47, {0, 0, 1, 1}, true, {255, 255, 255, 255}, {0, 0, kW, kH}},
      {0, 61, 47, {1, 0, -1, 1}, true, {200, 90, 255, 180}, {20, 15, 120, 100}},
      {-71, 150, 30, {0, 1, 1, -1}, true, {255, 255, 255, 255}, {0, 0, kW, kH}},
      {12, 45, 200, {0.25f, 0.1f, 0.5f, 0.8f}, true, {255, 255, 255, 255}, {0, 0, kW, kH}},
      {120, 80, 80, {0, 0, 1, 1}, false, {255, 128, 64, 255}, {30, 0, 100, kH}},
      {0, 40, 32, {0, 0, 1, 1}, false, {255, 255, 255, 255}, {0, 0, kW, kH}},
  };
  for (const Case& c : cases) {
    // Set before From, because DrawAffineQuad receives only the texels and not the texture.
    tex.smooth = c.smooth;
    PremultipliedTexels bound;
    bound.From(tex, false);
    PremultipliedTexels whole = bound;
    // Copied first and then emptied, so the two differ in nothing but shows.
    whole.shows.clear();
    glm::vec2 p[4];
    // The centre lies off the pixel grid, so even the 40x32 case samples away from texel centres:
    // its left edge is at 60.3 and the centre of pixel 60 is 0.2 texels in.
    Corners({kW / 2.0f + 0.3f, kH / 2.0f - 0.2f}, c.w, c.h, c.degrees, p);
    std::vector<uint32_t> withBound = Background(), without = Background();
    int bounds[4];
    RasterTarget target{withBound.data(), kW, kW, kH, {c.clip[0], c.clip[1], c.clip[2], c.clip[3]}};
    DrawAffineQuad(target, bound, p, c.uv, c.tint, bounds);
    target.pixels = without.data();
    DrawAffineQuad(target, whole, p, c.uv, c.tint, bounds);
    // Guards the comparison below, which two untouched backgrounds would pass as well.
    EXPECT_NE(without, Background()) << c.degrees;
    EXPECT_EQ(withBound, without) << c.degrees << " " << c.w << "x" << c.h;
  }
  // White under zero alpha, so colour leaking from clear texels would brighten the background.
  Texture clear(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) clear.SetPixel(x, y, Color{1, 1, 1, 0});
  PremultipliedTexels texels;
  texels.From(clear, false);
  std::vector<uint32_t> px = Background();
  RasterTarget target{px.data(), kW, kW, kH, {0, 0, kW, kH}};
  glm::vec2 p[4];
  Corners({80, 60}, 50, 50, 20, p);
  const uint8_t white[4] = {255, 255, 255, 255};
  int bounds[4];
  // True means the quad was handled, not that a pixel changed.
  EXPECT_TRUE(DrawAffineQuad(target, texels, p, {0, 0, 1, 1}, white, bounds));
  EXPECT_EQ(px, Background());
}

// An upright quad's rows share their columns and weights; each row drawn
// alone (clipped to it) must give the pixels of the quad drawn at once:
// stretched, shrunk, sheared sideways (every row starts elsewhere),
// mirrored, tinted, clipped and with clear texels skipped.
TEST(AffineRasterTest, UprightRowsDrawnTogetherEqualEachRowDrawnAlone) {
  struct Case {
    const char* what;
    float w, h, shear;  // shear: how far the top edge lies right of the bottom one
    Rect uv;
    uint8_t tint[4];
    int clip[4];
  };
  const Case cases[] = {
      {"stretched", 131, 77, 0, {0, 0, 1, 1}, {255, 255, 255, 255}, {0, 0, kW, kH}},
      {"shrunk", 17, 11, 0, {0, 0, 1, 1}, {255, 255, 255, 255}, {0, 0, kW, kH}},
      {"sheared", 97, 61, 13.7f, {0, 0, 1, 1}, {255, 255, 255, 255}, {0, 0, kW, kH}},
      {"sheared back, mirrored, tinted", 97, 61, -9.3f, {1, 0, -1, 1}, {200, 90, 255, 180}, {0, 0, kW, kH}},
      {"wider than the target, clipped", 300, 90, 0.4f, {0.25f, 0, 0.5f, 1}, {255, 255, 255, 255}, {10, 5, 150, 110}},
  };
  // Art is clear only at its border, while the stroke leaves most of each row clear, so both full
  // and mostly skipped rows are drawn.
  Texture art = Art(true), stroke(40, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 40; ++x)
      stroke.SetPixel(x, y, std::abs(x - 8 - y) < 3 ? Color{x / 39.0f, 0.5f, y / 31.0f, 0.4f + y / 60.0f} : Color{0, 0, 0, 0});
  stroke.smooth = true;
  for (const Texture* tex : {&art, &stroke})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      PremultipliedTexels texels;
      texels.From(*tex, false);
      glm::vec2 p[4];
      Corners({kW / 2.0f + 0.37f, kH / 2.0f - 0.21f}, c.w, c.h, 0, p);
      // Both top corners move by the same amount, so the quad stays a parallelogram. A shear of
      // 13.7 over 61 rows shifts each row by about 0.22 pixels against the next.
      p[1].x += c.shear, p[2].x += c.shear;
      std::vector<uint32_t> together = Background(), alone = Background();
      int bounds[4];
      RasterTarget target{together.data(), kW, kW, kH, {c.clip[0], c.clip[1], c.clip[2], c.clip[3]}};
      ASSERT_TRUE(DrawAffineQuad(target, texels, p, c.uv, c.tint, bounds));
      EXPECT_NE(together, Background());
      target.pixels = alone.data();
      // The range comes from c.clip, as target.clip is overwritten in the loop. Rows beyond the
      // quad are visited too: the stretched one covers only rows 21 to 97.
      for (int y = c.clip[1]; y < c.clip[3]; ++y) {
        // Only the rows are narrowed; the columns keep the case's clip. With one row per call
        // there is no other row to share anything with.
        target.clip[1] = y, target.clip[3] = y + 1;
        DrawAffineQuad(target, texels, p, c.uv, c.tint, bounds);
      }
      EXPECT_EQ(together, alone);
    }
}
