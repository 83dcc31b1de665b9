// Procedural art: shapes by signed distance with one pixel of soft edge,
// composited over each other.
#include "content/art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/resources.h"
#include "engine/ui.h"

namespace content {
namespace {

using engine::Color;
using glm::vec2;

// A picture being drawn: straight-alpha colours, y from the top.
class Canvas {
 public:
  // The pixels start clear, so anything no fill touches stays transparent in the sprite. The cast
  // comes before the multiplication, so the product is worked out as size_t and not as int.
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Color::Clear()) {}
  int W() const { return w_; }
  int H() const { return h_; }

  // Fills where `sdf` (distance in pixels, negative inside) is below 0.
  void Fill(const std::function<float(vec2)>& sdf, const std::function<Color(vec2)>& paint) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Samples sit at pixel centres, so a shape edge on a whole coordinate runs between two
        // pixels and comes out sharp.
        vec2 p{x + 0.5f, y + 0.5f};
        // Turns distance into coverage over a ramp one pixel wide: -0.5 or less is full, 0 is
        // half, 0.2 gives 0.3, and 0.5 or more is nothing. This relies on `sdf` being in pixels; a
        // function that grows more slowly gives a wider, blurrier edge.
        float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
        if (cover <= 0) continue;
        Color c = paint(p);
        c.a *= cover;
        Over(px_[static_cast<size_t>(y) * w_ + x], c);
      }
  }
  void Fill(const std::function<float(vec2)>& sdf, Color c) {
    Fill(sdf, [c](vec2) { return c; });
  }
  void Blit(const engine::Texture& t, int ox, int oy, Color tint) {
    for (int y = 0; y < t.Height(); ++y)
      for (int x = 0; x < t.Width(); ++x) {
        int dx = ox + x, dy = oy + y;
        // The offset may be negative, as when centred text is wider than the canvas, so each pixel
        // is clipped against all four sides before it is used as an index.
        if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
        Color s = t.GetPixel(x, y);
        // The tint multiplies every channel, alpha included, so a white source takes on exactly
        // the tint colour and keeps its own soft edges.
        Over(px_[static_cast<size_t>(dy) * w_ + dx], {s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a});
      }
  }
  std::shared_ptr<engine::Sprite> ToSprite(std::string name, float ppu = 100.0f) const {
    auto t = std::make_shared<engine::Texture>(w_, h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) t->SetPixel(x, y, px_[static_cast<size_t>(y) * w_ + x]);
    // The texture gets a copy of the name because the sprite takes the string itself below. Pixels
    // and name are set before the texture pointer is moved into the sprite, since `t` is not to be
    // used after that.
    t->SetName(name);
    auto s = engine::Sprite::Create(std::move(t), ppu);
    s->SetName(std::move(name));
    return s;
  }

 private:
  // Source-over for straight alpha: colours are weighted by alpha, summed, then divided by the
  // resulting alpha. Half-opaque white over opaque black gives a = 1 and grey 0.5; the same white
  // over a clear pixel stays white at alpha 0.5, with no dark fringe. Two clear inputs would
  // divide by zero, hence the early return.
  static void Over(Color& d, Color s) {
    float a = s.a + d.a * (1 - s.a);
    if (a <= 0) {
      d = Color::Clear();
      return;
    }
    d = {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
         (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
  }
  int w_, h_;
  std::vector<Color> px_;
};

// Signed distances.
auto Circle(vec2 c, float r) {
  return [=](vec2 p) { return glm::length(p - c) - r; };
}
// An approximation: the unit-circle distance is scaled by the smaller radius. It is right at the
// ends of the short axis but too small along the long one. With radii 14 and 6, a point one pixel
// past the long end reads about 0.43, so that end looks a little softer.
auto Ellipse(vec2 c, vec2 r) {
  return [=](vec2 p) {
    vec2 q = (p - c) / r;
    return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
  };
}
auto Box(vec2 lo, vec2 hi, float radius = 0) {
  return [=](vec2 p) {
    // The half size is shrunk by the radius and the radius is taken off the distance again, which
    // rounds the corners without growing the box. For (0,0) to (10,10) with radius 2, `half` is 3
    // and the corner (10,10) gives 2.83 - 2 = 0.83, so it is left out. The radius should not
    // exceed half the shorter side.
    vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f - vec2(radius);
    vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
  };
}
// A line with round ends: `t` is the nearest place along a-b, clamped to the ends, and `r` is half
// the thickness. The two ends must differ, or the division is by zero.
auto Segment(vec2 a, vec2 b, float r) {
  return [=](vec2 p) {
    vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - r;
  };
}
// A convex polygon, corners in either winding.
auto Polygon(std::vector<vec2> pts) {
  return [pts](vec2 p) {
    // The result is the largest signed distance to any edge line, so one edge with the point on
    // its outer side is enough to put it outside. It starts very low so that the first edge
    // replaces it.
    float inside = -1e9f, sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      vec2 e = b - a;
      vec2 n = glm::normalize(vec2(e.y, -e.x));
      if (sign == 0) {
        // Orient normals outwards using the centroid.
        vec2 c(0.0f);
        for (auto& q : pts) c += q;
        c /= static_cast<float>(pts.size());
        // Decided at the first edge and kept for the rest: around a convex outline the normals all
        // point out or all point in, so one sign serves every edge.
        sign = glm::dot(c - a, n) > 0 ? -1.0f : 1.0f;
      }
      inside = std::max(inside, glm::dot(p - a, n) * sign);
    }
    return inside;
  };
}
// The nearer shape wins. Joining shapes before filling gives one outline, with no soft seam where
// they overlap.
auto Union(std::function<float(vec2)> a, std::function<float(vec2)> b) {
  return [=](vec2 p) { return std::min(a(p), b(p)); };
}
// Negating `b` swaps its inside and outside, so the maximum keeps what is in `a` and not in `b`.
// The hole is never painted and shows whatever lies beneath.
auto Subtract(std::function<float(vec2)> a, std::function<float(vec2)> b) {
  return [=](vec2 p) { return std::max(a(p), -b(p)); };
}
// The gradient is measured from the top of the canvas, not of the shape, and reaches `bottom` at y
// = `h`, which must be above 0. A box from y 13 to 30 with `h` 30 therefore starts about 43% of
// the way down the blend.
auto Vertical(Color top, Color bottom, float h) {
  return [=](vec2 p) { return engine::Lerp(top, bottom, std::clamp(p.y / h, 0.0f, 1.0f)); };
}

const Color kWhite = Color::White();

// A block of wood seen a little from above: the top face (where the nails
// go in) over the front with its grain, edge to edge of the picture.
std::shared_ptr<engine::Sprite> Board() {
  const float w = kBoardArtSize.x, h = kBoardArtSize.y;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  Color light = Color::RGB(0xC8914F), dark = Color::RGB(0x9A6532);
  // This dark base stays visible as a rim, because the next fill is inset by 3 pixels at the sides
  // and top and 5 at the bottom.
  c.Fill(Box({0, 0}, {w, h}, 8), Color::RGB(0x6E4524));
  c.Fill(Box({3, 3}, {w - 3, h - 5}, 6), Vertical(light, dark, h));
  c.Fill(Box({3, 3}, {w - 3, 14}, 5), Vertical(Color::RGB(0xE2B274), Color::RGB(0xD09A5A), 14));
  c.Fill(Box({3, 14}, {w - 3, 16}), Color::RGB(0x7E5128, 0.6f));
  // Grain: thin wavy darker lines on the front.
  for (int i = 0; i < 5; ++i) {
    // Base heights are 26, 39, 52, 65 and 78. The phase shift of 1.7 per line keeps the waves from
    // running parallel.
    float y0 = 26.0f + i * 13.0f;
    c.Fill([=](vec2 p) { return std::abs(p.y - (y0 + 2.5f * std::sin(p.x * 0.035f + i * 1.7f))) - 0.7f; },
           Color::RGB(0x7E5128, 0.35f));
  }
  c.Fill(Box({3, h - 12}, {w - 3, h - 5}, 3), Color::RGB(0x5A371C, 0.5f));
  return c.ToSprite("board");
}

std::shared_ptr<engine::Sprite> Nail() {
  Canvas c(32, static_cast<int>(kNailArtHeightPx));
  Color steel = Color::RGB(0xB8C0C8), shade = Color::RGB(0x6F7880);
  // The shank tapers over its last 10 pixels to a tip at y = kNailPointPx, while the canvas height
  // is a separate constant; the tip must stay within that height or it is cut off.
  c.Fill(Polygon({{13, 14}, {19, 14}, {19, kNailPointPx - 10}, {16, kNailPointPx}, {13, kNailPointPx - 10}}),
         [=](vec2 p) { return engine::Lerp(steel, shade, std::clamp((p.x - 13) / 6, 0.0f, 1.0f)); });
  // The head is drawn after the shank to cover its flat top: it reaches down to y 16 and the shank
  // begins at 14.
  c.Fill(Ellipse({16, 10}, {14, 6}), Color::RGB(0x5E666E));
  c.Fill(Ellipse({16, 9}, {12, 4.5f}), Vertical(Color::RGB(0xE4E9EE), steel, 14));
  return c.ToSprite("nail");
}

std::shared_ptr<engine::Sprite> Hammer() {
  Canvas c(128, 128);
  c.Fill(Segment({64, 40}, {64, 122}, 7), Color::RGB(0x7A4A22));
  c.Fill(Segment({62, 48}, {62, 118}, 2.5f), Color::RGB(0xA36A36, 0.8f));
  c.Fill(Box({20, 10}, {108, 44}, 6), Color::RGB(0x4A5058));
  c.Fill(Box({23, 13}, {105, 30}, 4), Vertical(Color::RGB(0xC9D0D6), Color::RGB(0x8A9299), 30));
  c.Fill(Box({100, 8}, {112, 46}, 3), Color::RGB(0x3A4047));
  return c.ToSprite("hammer");
}

std::shared_ptr<engine::Sprite> Hand() {
  Canvas c(128, 128);
  Color skin = Color::RGB(0xF2C29A), edge = Color::RGB(0xC98F66);
  auto fingers = Union(Union(Segment({40, 30}, {40, 70}, 9), Segment({58, 20}, {58, 66}, 9.5f)),
                       Union(Segment({76, 24}, {76, 68}, 9), Segment({92, 36}, {92, 72}, 8)));
  auto palm = Union(Box({32, 56}, {100, 112}, 18), Segment({30, 92}, {14, 64}, 9));
  auto hand = Union(fingers, palm);
  // Taking 2.5 off the distance grows the shape by that much, so the skin painted next leaves an
  // even outline. The outline has to come first.
  c.Fill([&](vec2 p) { return hand(p) - 2.5f; }, edge);
  c.Fill(hand, skin);
  c.Fill(Box({34, 116}, {98, 126}, 4), Color::RGB(0x3E6FB0));
  return c.ToSprite("hand");
}

std::shared_ptr<engine::Sprite> Coin() {
  Canvas c(64, 64);
  c.Fill(Circle({32, 32}, 30), Color::RGB(0xB07A12));
  c.Fill(Circle({32, 31}, 27), Vertical(Color::RGB(0xFFE27A), Color::RGB(0xE0A21E), 64));
  // The absolute value turns a circle into a ring: radius 20 with 1.5 to either side, so 18.5 to
  // 21.5.
  c.Fill([](vec2 p) { return std::abs(glm::length(p - vec2(32, 31)) - 20) - 1.5f; }, Color::RGB(0xC68A16));
  c.Fill(Box({29, 19}, {35, 43}, 2), Color::RGB(0xC68A16));
  c.Fill(Ellipse({22, 18}, {7, 4}), Color{1, 1, 1, 0.55f});
  return c.ToSprite("coin");
}

// A white disc, tinted where used (the wheel's rim and hub).
std::shared_ptr<engine::Sprite> Disc() {
  Canvas c(128, 128);
  c.Fill(Circle({64, 64}, 63), kWhite);
  return c.ToSprite("disc");
}

// The wheel's pin: a drop pointing down, its point at the bottom edge.
std::shared_ptr<engine::Sprite> Pin() {
  Canvas c(64, 96);
  auto drop = Union(Circle({32, 28}, 24), Polygon({{11, 40}, {53, 40}, {32, 95}}));
  c.Fill(drop, Color::RGB(0x8A6A10));
  // Adding 3 shrinks the drop: a point 2 pixels deep reads +1 and keeps the darker colour below as
  // a rim.
  c.Fill([&](vec2 p) { return drop(p) + 3.0f; }, Vertical(Color::RGB(0xFFF1B8), Color::RGB(0xF2B53A), 96));
  c.Fill(Circle({32, 28}, 8), Color::RGB(0x8A6A10));
  return c.ToSprite("pin");
}

// Icons: white shapes on 64x64, tinted where used.
std::shared_ptr<engine::Sprite> Icon(std::string_view which) {
  Canvas c(64, 64);
  if (which == "play") {
    c.Fill(Polygon({{20, 12}, {52, 32}, {20, 52}}), kWhite);
  } else if (which == "pause") {
    c.Fill(Box({16, 12}, {27, 52}, 3), kWhite);
    c.Fill(Box({37, 12}, {48, 52}, 3), kWhite);
  } else if (which == "close") {
    c.Fill(Union(Segment({16, 16}, {48, 48}, 5), Segment({48, 16}, {16, 48}, 5)), kWhite);
  } else if (which == "settings") {
    auto gear = [](vec2 p) {
      vec2 d = p - vec2(32, 32);
      float a = std::atan2(d.y, d.x);
      // The doubled cosine is clamped, which flattens tooth tops at radius 25 and gaps at 15 with
      // slopes between, eight teeth to a turn.
      float r = 20.0f + 5.0f * std::clamp(std::cos(a * 8.0f) * 2.0f, -1.0f, 1.0f);
      return glm::length(d) - r;
    };
    c.Fill(Subtract(gear, Circle({32, 32}, 8)), kWhite);
  } else if (which == "star") {
    auto star = [](vec2 p) {
      vec2 d = p - vec2(32, 34);
      float a = std::atan2(d.x, -d.y);
      float k = std::fmod(std::abs(a) + 3.14159265f / 5, 2 * 3.14159265f / 5) - 3.14159265f / 5;
      float r = 27.0f * (0.5f + 0.5f * std::abs(k) / (3.14159265f / 5));
      return glm::length(d) - r * 0.95f;
    };
    c.Fill(star, kWhite);
  } else if (which == "lock") {
    // The shackle is a ring cut off below y = 30. The body starts at 28, so the two overlap and no
    // gap shows.
    c.Fill([](vec2 p) { return std::max(std::abs(glm::length(p - vec2(32, 26)) - 12) - 4, p.y - 30); }, kWhite);
    c.Fill(Subtract(Box({14, 28}, {50, 56}, 5), Union(Circle({32, 39}, 4.5f), Box({30, 39}, {34, 49}, 1))), kWhite);
  } else if (which == "sound") {
    c.Fill(Polygon({{10, 24}, {22, 24}, {36, 12}, {36, 52}, {22, 40}, {10, 40}}), kWhite);
    c.Fill([](vec2 p) { return std::max(std::abs(glm::length(p - vec2(36, 32)) - 12) - 2.5f, 40 - p.x); }, kWhite);
    c.Fill([](vec2 p) { return std::max(std::abs(glm::length(p - vec2(36, 32)) - 21) - 2.5f, 44 - p.x); }, kWhite);
  } else if (which == "back") {
    c.Fill(Union(Segment({18, 32}, {48, 32}, 4.5f), Union(Segment({18, 32}, {32, 18}, 4.5f), Segment({18, 32}, {32, 46}, 4.5f))), kWhite);
  } else if (which == "check") {
    c.Fill(Union(Segment({14, 34}, {27, 47}, 5), Segment({27, 47}, {51, 18}, 5)), kWhite);
  } else {
    return nullptr;
  }
  return c.ToSprite("icon_" + std::string(which));
}

// Each entry needs a matching branch in Icon; without one its name is still listed and registered,
// but drawing it yields null.
const char* const kIcons[] = {"play", "pause", "close", "settings", "star", "lock", "sound", "back", "check"};

}  // namespace

std::vector<std::string> ArtNames() {
  std::vector<std::string> out = {"Art/board", "Art/nail", "Art/hammer", "Art/hand", "Art/coin", "Art/disc", "Art/pin"};
  for (const char* i : kIcons) out.push_back(std::string("Art/icon_") + i);
  return out;
}

std::shared_ptr<engine::Sprite> DrawArt(std::string_view name) {
  if (name == "Art/board") return Board();
  if (name == "Art/nail") return Nail();
  if (name == "Art/hammer") return Hammer();
  if (name == "Art/hand") return Hand();
  if (name == "Art/coin") return Coin();
  if (name == "Art/disc") return Disc();
  if (name == "Art/pin") return Pin();
  constexpr std::string_view kIconPrefix = "Art/icon_";
  // substr shortens its count for names shorter than the prefix, so the comparison is valid for
  // any length. An unknown icon gives null, like any other unknown name.
  if (name.substr(0, kIconPrefix.size()) == kIconPrefix) return Icon(name.substr(kIconPrefix.size()));
  return nullptr;
}

void RegisterArtAssets() {
  // The lambda holds its own copy of the name, since the list it came from is gone once the loop
  // ends. Drawing happens when the lambda is called.
  for (const std::string& name : ArtNames())
    engine::Resources::RegisterAsset(name, [name]() -> std::shared_ptr<engine::Object> { return DrawArt(name); });
}

std::shared_ptr<engine::Sprite> MakeFlagSprite(std::string_view code, const std::vector<Color>& colours) {
  Canvas c(96, 64);
  // At least one band, so an empty list gives a single grey one and the division below never meets
  // zero. Colours past the sixth are ignored.
  size_t bands = std::clamp<size_t>(colours.size(), 1, 6);
  // 60 divides evenly by 1 to 6, so bands start on whole pixels: three are 20 high, at y 2, 22 and
  // 42.
  float bandH = 60.0f / static_cast<float>(bands);
  for (size_t i = 0; i < bands; ++i) {
    Color col = i < colours.size() ? colours[i] : Color::RGB(0x808080);
    float y0 = 2 + bandH * static_cast<float>(i);
    c.Fill(Box({2, y0}, {94, y0 + bandH + (i + 1 < bands ? 0.5f : 0.0f)}), col);
  }
  // Outline, then the code: dark on light middles, light on dark ones.
  c.Fill([](vec2 p) { return std::abs(Box({2, 2}, {94, 62})(p)) - 0.75f; }, Color{0, 0, 0, 0.35f});
  // Picks the band behind the middle of the text: index 1 of three. For an even count it is the
  // lower of the two middle bands, index 2 of four.
  Color mid = colours.empty() ? Color::RGB(0x808080) : colours[std::min(colours.size(), bands) / 2];
  // Weighted brightness: pure yellow gives 0.89 and gets dark ink, pure blue gives 0.11 and gets
  // white.
  float lum = mid.r * 0.30f + mid.g * 0.59f + mid.b * 0.11f;
  Color ink = lum > 0.55f ? Color::RGB(0x202020) : Color::White();
  // The shortened code also names the sprite, so codes sharing their first two characters share a
  // sprite name.
  std::string label(code.substr(0, 2));
  // Holds a temporary font cache when there is no current one. It is declared at function level so
  // that it outlives the blit below.
  std::unique_ptr<engine::FontCache> own;
  engine::FontCache* fonts = engine::FontCache::Current();
  if (!fonts) {
    own = std::make_unique<engine::FontCache>();
    fonts = own.get();
  }
  // Without a usable font the flag is still returned, just without letters. The text is rendered
  // white so that the tint in Blit sets its final colour.
  if (auto text = fonts->Ok() ? fonts->RenderLine(label, 28, Color::White()) : nullptr) {
    int ox = (c.W() - text->Width()) / 2, oy = (c.H() - text->Height()) / 2;
    c.Blit(*text, ox, oy, ink);
  }
  return c.ToSprite("flag_" + label);
}

std::shared_ptr<engine::Sprite> MakeWedgeSprite(float degrees) {
  // The clamp keeps the half angle below 90 degrees, so the wedge stays convex and can be cut out
  // by two straight edges.
  const float half = std::clamp(degrees, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f;
  const float r = 256.0f;
  // The width is the chord between the outer corners: 90 degrees gives 2 * 256 * sin 45 = 362.04,
  // rounded up to 363. The apex sits at the middle of the bottom edge and the wedge opens upwards.
  const int w = static_cast<int>(std::ceil(2.0f * r * std::sin(half))), h = static_cast<int>(r);
  Canvas c(w, h);
  const vec2 apex(0.5f * static_cast<float>(w), r);
  // Inside the circle and between the two edges, each pulled in by a pixel
  // and a half so that neighbouring wedges show a thin seam.
  const vec2 outLeft(-std::cos(half), std::sin(half)), outRight(std::cos(half), std::sin(half));  // edge normals
  c.Fill(
      [=](vec2 p) {
        const vec2 d = p - apex;
        const float edges = std::max(glm::dot(d, outLeft), glm::dot(d, outRight));
        // The maximum intersects the disc with both half planes. The disc is one pixel smaller
        // than the canvas height, which leaves room for the soft edge at the top of the arc.
        return std::max(glm::length(d) - (r - 1.0f), edges + 1.5f);
      },
      kWhite);
  return c.ToSprite("wedge");
}

}  // namespace content
