// The affine span rasteriser: textured parallelograms straight into an ARGB
// target. Channels are worked two at a time in 32-bit words (red with blue,
// alpha with green, 16 bits a lane), so a bilinear sample is three lerps of
// two multiplies each.
#include "engine/affine_raster.h"

#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/transform.h"

namespace engine {

void PremultipliedTexels::From(const Texture& texture, bool gray) {
  width = texture.Width(), height = texture.Height();
  smooth = texture.smooth;
  const std::vector<uint8_t>& src = texture.Pixels();
  pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0, p = 0; i < pixels.size(); ++i, p += 4) {
    uint32_t r = src[p], g = src[p + 1], b = src[p + 2], a = src[p + 3];
    if (gray) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
    auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
    pixels[i] = (a << 24) | (times(r) << 16) | (times(g) << 8) | times(b);
  }
  FindWhatShows();
}

void PremultipliedTexels::FindWhatShows() {
  // A sample at (x, y) reads texels floor(x) and floor(x) + 1 by floor(y)
  // and floor(y) + 1 (clamped at the edges, which moves a sample by less
  // than a texel), so it can read texel (i, j) only from within a texel of
  // it. The convex hull of the squares of side 2 around every texel that
  // is not clear holds them all.
  corners.clear();
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
    int first = 0, last = width - 1;
    while (first < width && row[first] == 0) ++first;
    if (first == width) continue;
    while (row[last] == 0) --last;
    const float fy = static_cast<float>(y);
    for (const float cx : {static_cast<float>(first) - 1, static_cast<float>(last) + 1})
      for (const float cy : {fy - 1, fy + 1}) corners.emplace_back(cx, cy);
  }
  shows.clear();
  if (corners.empty()) {
    shows.push_back({0, 0, -1});  // nothing shows anywhere
    return;
  }
  // Monotone chain: lower and upper hulls of the corners sorted by x, then y.
  std::sort(corners.begin(), corners.end(), [](glm::vec2 p, glm::vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  auto cross = [](glm::vec2 o, glm::vec2 p, glm::vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  hull.resize(2 * corners.size());
  size_t n = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    while (n >= 2 && cross(hull[n - 2], hull[n - 1], corners[i]) <= 0) --n;
    hull[n++] = corners[i];
  }
  for (size_t i = corners.size() - 1, lower = n + 1; i-- > 0;) {
    while (n >= lower && cross(hull[n - 2], hull[n - 1], corners[i]) <= 0) --n;
    hull[n++] = corners[i];
  }
  hull.resize(n - 1);  // the last is the first again
  shows.reserve(hull.size());
  glm::vec2 mid(0, 0);
  for (const glm::vec2& q : hull) mid += q;
  mid /= static_cast<float>(hull.size());
  for (size_t i = 0; i < hull.size(); ++i) {
    const glm::vec2 p = hull[i], q = hull[(i + 1) % hull.size()];
    Side side{q.y - p.y, p.x - q.x, 0};
    side.c = side.a * p.x + side.b * p.y;
    if (side.a * mid.x + side.b * mid.y > side.c) side = {-side.a, -side.b, -side.c};
    shows.push_back(side);
  }
}

namespace {

constexpr uint32_t kLanes = 0x00FF00FFu;

// a + (b - a) * w / 256 in every channel, w in [0, 256].
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t rb = (((a & kLanes) * v + (b & kLanes) * w + 0x00800080u) >> 8) & kLanes;
  const uint32_t ag = (((a >> 8) & kLanes) * v + ((b >> 8) & kLanes) * w + 0x00800080u) & ~kLanes;
  return rb | ag;
}

// Two lanes of products (each at most 255 * 255) divided by 255, rounded.
inline uint32_t Div255Lanes(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & kLanes)) >> 8) & kLanes;
}

// A premultiplied source over the destination.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t keep = 255 - (src >> 24);
  if (keep == 0) return src;
  return src + (Div255Lanes((dst & kLanes) * keep) | (Div255Lanes(((dst >> 8) & kLanes) * keep) << 8));
}

// Writes a premultiplied colour over a target pixel.
inline void Put(uint32_t& dst, uint32_t c) {
  if (c >= 0xFF000000u) dst = c;  // opaque: nothing below shows
  else if (c != 0) dst = Over(c, dst);
}

// A premultiplied colour times the tint's channels (each 0..256).
inline uint32_t Tint(uint32_t c, const uint32_t k[4]) {
  const uint32_t a = ((c >> 24) * k[3]) >> 8, r = (((c >> 16) & 255) * k[0]) >> 8;
  const uint32_t g = (((c >> 8) & 255) * k[1]) >> 8, b = ((c & 255) * k[2]) >> 8;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// A tint's channel factors out of 256; the colour is scaled by the alpha
// as well (premultiplied).
inline void TintFactors(const uint8_t tint[4], uint32_t k[4]) {
  for (int i = 0; i < 3; ++i) k[i] = (static_cast<uint32_t>(tint[i]) * tint[3] * 256 + 32512) / 65025;
  k[3] = (static_cast<uint32_t>(tint[3]) * 256 + 127) / 255;
}

// Fixed point: 16 fraction bits.
constexpr float kOne = 65536.0f;

// std::lround of a float, halves away from zero, without the library call:
// a float plus a half is exact in a double.
inline int32_t Round(float f) {
  const double d = f;
  return d >= 0 ? static_cast<int32_t>(d + 0.5) : -static_cast<int32_t>(0.5 - d);
}

// The widest run of columns the upright path blends vertically ahead.
constexpr int kColumnsAhead = 2048;

#ifdef __SSE2__
// The same sums as the scalar lanes above, one channel per 16-bit lane:
// every product and sum stays below 65536, so the results are the same.
inline __m128i Widen(uint32_t c) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c)), _mm_setzero_si128()); }
inline uint32_t Narrow(__m128i c) { return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c))); }

// (x * (256 - w) + y * w + 128) / 256 in each lane.
inline __m128i LerpLanes(__m128i x, __m128i y, uint32_t w) {
  const __m128i v = _mm_set1_epi16(static_cast<short>(256 - w)), wv = _mm_set1_epi16(static_cast<short>(w));
  const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(x, v), _mm_mullo_epi16(y, wv)), _mm_set1_epi16(128));
  return _mm_srli_epi16(sum, 8);
}

// Lerp(Lerp(a, b, wx), Lerp(c, d, wx), wy): both horizontal blends at once.
inline __m128i BilinearLanes(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t wx, uint32_t wy) {
  const __m128i acbd = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)), _mm_cvtsi32_si128(static_cast<int>(c)));
  const __m128i bd = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(b)), _mm_cvtsi32_si128(static_cast<int>(d)));
  const __m128i z = _mm_setzero_si128();
  const __m128i h = LerpLanes(_mm_unpacklo_epi8(acbd, z), _mm_unpacklo_epi8(bd, z), wx);  // top, bottom
  return LerpLanes(h, _mm_unpackhi_epi64(h, h), wy);
}

// Tint factors by lane (blue, green, red, alpha).
inline __m128i TintLanes(const uint32_t k[4]) {
  return _mm_setr_epi16(static_cast<short>(k[2]), static_cast<short>(k[1]), static_cast<short>(k[0]), static_cast<short>(k[3]), 0, 0, 0, 0);
}

// Put() of a colour held in lanes.
inline void PutLanes(uint32_t& dst, __m128i c) {
  const uint32_t packed = Narrow(c);
  if (packed >= 0xFF000000u) {
    dst = packed;
  } else if (packed != 0) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(c, 0xFF));
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(Widen(dst), keep), _mm_set1_epi16(128));
    x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    dst = Narrow(_mm_add_epi16(c, x));
  }
}

// One colour, tinted or not, sampled and put.
inline void PutSample(uint32_t& dst, __m128i c, bool tinted, __m128i k) {
  if (tinted) c = _mm_srli_epi16(_mm_mullo_epi16(c, k), 8);
  PutLanes(dst, c);
}

// Put() of four colours held in lanes (two in each), over o[0..3].
inline void PutFour(uint32_t* o, __m128i c01, __m128i c23) {
  const __m128i packed = _mm_packus_epi16(c01, c23);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // All four opaque: nothing below shows.
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(packed, opaque), opaque)) == 0xFFFF) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), packed);
    return;
  }
  // Over what is below; a clear colour leaves it as it is.
  const __m128i z = _mm_setzero_si128(), dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o));
  auto over = [](__m128i c, __m128i d) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alpha)), _mm_set1_epi16(128));
    t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    return _mm_add_epi16(c, t);
  };
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(over(c01, _mm_unpacklo_epi8(dst, z)), over(c23, _mm_unpackhi_epi8(dst, z))));
}

// Two pixels' horizontal blends: lr holds each pixel's left and right
// colours, v and w their weights over the pixel's four lanes; tinted by k
// (the tint's lanes twice) or not.
inline __m128i BlendPairs(__m128i lr, __m128i v, __m128i w, bool tinted, __m128i k) {
  const __m128i z = _mm_setzero_si128(), l = _mm_unpacklo_epi8(lr, z), r = _mm_unpackhi_epi8(lr, z);
  __m128i c = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(l, v), _mm_mullo_epi16(r, w)), _mm_set1_epi16(128)), 8);
  if (tinted) c = _mm_srli_epi16(_mm_mullo_epi16(c, k), 8);
  return c;
}

// Four premultiplied texels from `from`, tinted (k: the tint's lanes twice)
// or not, put over o[0..3].
inline void CopyFour(uint32_t* o, const uint32_t* from, bool tinted, __m128i k) {
  const __m128i z = _mm_setzero_si128(), c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  __m128i c01 = _mm_unpacklo_epi8(c, z), c23 = _mm_unpackhi_epi8(c, z);
  if (tinted) c01 = _mm_srli_epi16(_mm_mullo_epi16(c01, k), 8), c23 = _mm_srli_epi16(_mm_mullo_epi16(c23, k), 8);
  PutFour(o, c01, c23);
}
#endif

// Vertical blends of columns [from, to] of two texel rows (clamped to
// [xmin, xmax]) with weight wy, into out.
void BlendColumns(const uint32_t* row0, const uint32_t* row1, int from, int to, int xmin, int xmax, uint32_t wy, uint32_t* out) {
  int i = from;
  for (; i <= to && i < xmin; ++i) out[i - from] = Lerp(row0[xmin], row1[xmin], wy);
  const int end = std::min(to, xmax);
#ifdef __SSE2__
  const __m128i z = _mm_setzero_si128();
  for (; i + 3 <= end; i += 4) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + i));
    const __m128i lo = LerpLanes(_mm_unpacklo_epi8(a, z), _mm_unpacklo_epi8(b, z), wy);
    const __m128i hi = LerpLanes(_mm_unpackhi_epi8(a, z), _mm_unpackhi_epi8(b, z), wy);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (i - from)), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i <= end; ++i) out[i - from] = Lerp(row0[i], row1[i], wy);
  for (; i <= to; ++i) out[i - from] = Lerp(row0[xmax], row1[xmax], wy);
}

}  // namespace

bool DrawAffineQuad(const RasterTarget& target, const PremultipliedTexels& texels, const glm::vec2 p[4], Rect uv,
                    const uint8_t tint[4], int bounds[4]) {
  // Only parallelograms (no perspective): one affine map covers the quad.
  const glm::vec2 skew = p[0] + p[2] - p[1] - p[3];
  if (std::abs(skew.x) > 0.05f || std::abs(skew.y) > 0.05f) return false;
  const float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
  const float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
  bounds[0] = static_cast<int>(std::floor(minX)), bounds[1] = static_cast<int>(std::floor(minY));
  bounds[2] = static_cast<int>(std::ceil(maxX)) - bounds[0], bounds[3] = static_cast<int>(std::ceil(maxY)) - bounds[1];
  if (texels.width <= 0 || texels.height <= 0 || tint[3] == 0) return true;
  // Worked out from the bounds' corner, so that a quad moved by whole
  // pixels gets the very same pixels (a kept image drawn at the origin
  // matches the quad drawn in place).
  const int ox = bounds[0], oy = bounds[1];
  const glm::vec2 p0 = p[0] - glm::vec2(static_cast<float>(ox), static_cast<float>(oy));
  // A pixel centre c = p0 + s e1 + t e2 with (s, t) in [0, 1)^2 lies in the
  // quad; s runs along u, t against v.
  const glm::vec2 e1 = p[3] - p[0], e2 = p[1] - p[0];
  const float det = e1.x * e2.y - e1.y * e2.x;
  if (std::abs(det) < 1e-6f) return true;
  const float dsdx = e2.y / det, dtdx = -e1.y / det, dsdy = -e2.x / det, dtdy = e1.x / det;
  // Texel places (y from the top): u0 + s (u1 - u0), v0 + t (v1 - v0).
  const float tw = static_cast<float>(texels.width), th = static_cast<float>(texels.height);
  const float u0 = uv.x * tw, u1 = (uv.x + uv.width) * tw;
  const float v0 = (uv.y + uv.height) * th, v1 = uv.y * th;
  // Samples stay within the sprite's own texels (no bleeding from an atlas).
  const int xmin = std::clamp(static_cast<int>(std::floor(std::min(u0, u1) + 1e-3f)), 0, texels.width - 1);
  const int xmax = std::clamp(static_cast<int>(std::ceil(std::max(u0, u1) - 1e-3f)) - 1, xmin, texels.width - 1);
  const int ymin = std::clamp(static_cast<int>(std::floor(std::min(v0, v1) + 1e-3f)), 0, texels.height - 1);
  const int ymax = std::clamp(static_cast<int>(std::ceil(std::max(v0, v1) - 1e-3f)) - 1, ymin, texels.height - 1);
  // Bilinear samples between texel centres.
  const float shift = texels.smooth ? 0.5f : 0.0f;
  const float du = u1 - u0, dv = v1 - v0;

  // The rows and columns drawn, from the bounds' corner.
  const int x0 = std::max({bounds[0], target.clip[0], 0}) - ox, x1 = std::min({bounds[0] + bounds[2], target.clip[2], target.width}) - ox;
  const int y0 = std::max({bounds[1], target.clip[1], 0}) - oy, y1 = std::min({bounds[1] + bounds[3], target.clip[3], target.height}) - oy;
  const bool tinted = tint[0] != 255 || tint[1] != 255 || tint[2] != 255 || tint[3] != 255;
  uint32_t k[4];
  TintFactors(tint, k);
  const uint32_t* src = texels.pixels.data();
  const int pitch = texels.width;
#ifdef __SSE2__
  // The upright path's per-column table (see there), on the stack: the
  // span it was made for, and each pixel's column and weight.
  struct {
    int xa = 0, xb = 0, from = 0;
    int32_t fx = 0, step = 0;
    int32_t column[kColumnsAhead];
    uint64_t weight[kColumnsAhead];
  } table;
#endif

  for (int y = y0; y < y1; ++y) {
    // (s, t) at the centre of pixel (0, y), then per pixel along the row.
    const float qy = static_cast<float>(y) + 0.5f - p0.y, qx = 0.5f - p0.x;
    const float sRow = qx * dsdx + qy * dsdy, tRow = qx * dtdx + qy * dtdy;
    auto inside = [&](int x) {
      const float s = sRow + static_cast<float>(x) * dsdx, t = tRow + static_cast<float>(x) * dtdx;
      return s >= 0 && s < 1 && t >= 0 && t < 1;
    };
    // The span where both lie in [0, 1), widened by a pixel, then trimmed
    // by the exact test at both ends (the quad is convex: the span is one
    // run).
    float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
    auto within = [&lo, &hi](float start, float step) {
      if (std::abs(step) < 1e-9f) {
        if (start < 0 || start >= 1) hi = lo;
        return;
      }
      const float a = -start / step, b = (1 - start) / step;
      lo = std::max(lo, std::min(a, b) - 1), hi = std::min(hi, std::max(a, b) + 1);
    };
    within(sRow, dsdx);
    within(tRow, dtdx);
    if (hi <= lo) continue;
    int xa = std::max(x0, static_cast<int>(std::floor(lo))), xb = std::min(x1, static_cast<int>(std::ceil(hi)));
    while (xa < xb && !inside(xa)) ++xa;
    while (xb > xa && !inside(xb - 1)) --xb;
    if (xa >= xb) continue;
    // Texel places of the span's first pixel and their steps, fixed point.
    const float sa = sRow + static_cast<float>(xa) * dsdx, ta = tRow + static_cast<float>(xa) * dtdx;
    int32_t fx = Round((u0 + sa * du - shift) * kOne);
    int32_t fy = Round((v0 + ta * dv - shift) * kOne);
    const int32_t stepX = Round(dsdx * du * kOne);
    const int32_t stepY = Round(dtdx * dv * kOne);
    const int spanXa = xa, spanXb = xb;
    const int32_t spanFx = fx;
    if (!texels.shows.empty()) {
      // Only the pixels whose samples can read a texel that is not clear,
      // with a pixel to spare; the places are still stepped from the
      // span's first pixel, so every pixel drawn is as before.
      const float px = u0 + sRow * du - shift, py = v0 + tRow * dv - shift;  // at pixel 0
      const float qx = dsdx * du, qy = dtdx * dv;                             // per pixel
      float from = static_cast<float>(xa), to = static_cast<float>(xb);
      for (const PremultipliedTexels::Side& side : texels.shows) {
        const float start = side.c - side.a * px - side.b * py, step = side.a * qx + side.b * qy;  // step x <= start
        if (std::abs(step) < 1e-6f) {
          if (start < -1e-3f) to = from;
        } else if (step > 0) {
          to = std::min(to, start / step + 1);
        } else {
          from = std::max(from, start / step - 1);
        }
      }
      if (to <= from) continue;
      const int skip = std::max(0, static_cast<int>(std::floor(from)) - xa);
      xb = std::min(xb, static_cast<int>(std::ceil(to)) + 1);
      xa += skip, fx += skip * stepX, fy += skip * stepY;
      if (xa >= xb) continue;
    }
    uint32_t* out = target.pixels + static_cast<size_t>(y + oy) * target.pitch + ox;
    if (!texels.smooth) {
      for (int x = xa; x < xb; ++x, fx += stepX, fy += stepY) {
        uint32_t c = src[static_cast<size_t>(std::clamp(fy >> 16, ymin, ymax)) * pitch + std::clamp(fx >> 16, xmin, xmax)];
        if (tinted) c = Tint(c, k);
        Put(out[x], c);
      }
    } else if (stepY == 0) {
      // Upright: one pair of rows and one vertical weight for the span.
      // Each column's vertical blend is made once, ahead, for every column
      // the span samples.
      const int iy = fy >> 16;
      const uint32_t wy = (static_cast<uint32_t>(fy) >> 8) & 255;
      const uint32_t* row0 = src + static_cast<size_t>(std::clamp(iy, ymin, ymax)) * pitch;
      const uint32_t* row1 = src + static_cast<size_t>(std::clamp(iy + 1, ymin, ymax)) * pitch;
      const int32_t fxLast = fx + stepX * (xb - 1 - xa);
      const int from = std::min(fx, fxLast) >> 16, to = (std::max(fx, fxLast) >> 16) + 1;
      if (to - from < kColumnsAhead) {
        // Column c of the span is columns[c - base] (indexed from the array's
        // start: a pointer moved before it would leave the array).
        int base = from;
        uint32_t columns[kColumnsAhead];
        int x = xa;
#ifdef __SSE2__
        const __m128i kl = TintLanes(k), z = _mm_setzero_si128();
        const __m128i k2 = _mm_unpacklo_epi64(kl, kl);
        // The rows of an upright quad start from the same pixel and place
        // and step alike (unless it is sheared sideways): the column each
        // pixel reads and its weight are worked out once, and read again by
        // every row that starts and steps as that one did.
        if (spanXa != table.xa || spanXb > table.xb || spanFx != table.fx || stepX != table.step) {
          table.xa = spanXa, table.xb = spanXa, table.fx = spanFx, table.step = stepX;
          if (spanXb - spanXa <= kColumnsAhead) {
            table.from = std::min(spanFx, spanFx + stepX * (spanXb - 1 - spanXa)) >> 16;
            int32_t f = spanFx;
            for (int i = 0; i < spanXb - spanXa; ++i, f += stepX) {
              table.column[i] = (f >> 16) - table.from;
              table.weight[i] = 0x0001000100010001ull * ((static_cast<uint32_t>(f) >> 8) & 255);
            }
            table.xb = spanXb;
          }
        }
        // The table's columns count from its own first one: this row's
        // blends are put where they fall from there.
        const bool byTable = xb <= table.xb && to - table.from < kColumnsAhead;
        if (byTable) base = table.from;
#endif
        BlendColumns(row0, row1, from, to, xmin, xmax, wy, columns + (from - base));
        const uint32_t* col = columns;
#ifdef __SSE2__
        if (byTable) {
          const int32_t* column = table.column + (x - table.xa);
          const uint64_t* weight = table.weight + (x - table.xa);
          for (; x + 4 <= xb; x += 4, fx += 4 * stepX, column += 4, weight += 4) {
            // Four pixels: their column pairs, weights (each repeated over a
            // pixel's four lanes), blends, tints and puts, as below.
            auto pair = [&](int i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(col + column[i])); };
            const __m128i p01 = _mm_unpacklo_epi32(pair(0), pair(1)), p23 = _mm_unpacklo_epi32(pair(2), pair(3));
            const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight));
            const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + 2));
            const __m128i v01 = _mm_sub_epi16(_mm_set1_epi16(256), w01), v23 = _mm_sub_epi16(_mm_set1_epi16(256), w23);
            const __m128i c01 = BlendPairs(p01, v01, w01, tinted, k2), c23 = BlendPairs(p23, v23, w23, tinted, k2);
            PutFour(out + x, c01, c23);
          }
        }
        for (; x + 4 <= xb; x += 4, fx += 4 * stepX) {
          // Four pixels: their column pairs, weights (each repeated over a
          // pixel's four lanes), blends, tints and puts, as below.
          const int32_t f[4] = {fx, fx + stepX, fx + 2 * stepX, fx + 3 * stepX};
          auto pair = [&](int i) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(col + ((f[i] >> 16) - base))); };
          const __m128i p01 = _mm_unpacklo_epi32(pair(0), pair(1)), p23 = _mm_unpacklo_epi32(pair(2), pair(3));
          const __m128i w = _mm_srli_epi32(_mm_and_si128(_mm_setr_epi32(f[0], f[1], f[2], f[3]), _mm_set1_epi32(0xFF00)), 8);
          const __m128i w16 = _mm_packs_epi32(w, w), wPix = _mm_unpacklo_epi16(w16, w16);
          const __m128i w01 = _mm_unpacklo_epi32(wPix, wPix), w23 = _mm_unpackhi_epi32(wPix, wPix);
          const __m128i v01 = _mm_sub_epi16(_mm_set1_epi16(256), w01), v23 = _mm_sub_epi16(_mm_set1_epi16(256), w23);
          const __m128i c01 = BlendPairs(p01, v01, w01, tinted, k2), c23 = BlendPairs(p23, v23, w23, tinted, k2);
          PutFour(out + x, c01, c23);
        }
#endif
        for (; x < xb; ++x, fx += stepX) {
          const int ix = (fx >> 16) - base;
          const uint32_t left = col[ix], right = col[ix + 1];
          if ((left | right) == 0) continue;
          const uint32_t wx = (static_cast<uint32_t>(fx) >> 8) & 255;
#ifdef __SSE2__
          const __m128i pair = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(col + ix)), z);
          PutSample(out[x], LerpLanes(pair, _mm_unpackhi_epi64(pair, pair), wx), tinted, kl);
#else
          uint32_t c = Lerp(left, right, wx);
          if (tinted) c = Tint(c, k);
          Put(out[x], c);
#endif
        }
        continue;
      }
      auto column = [&](int i) {
        const int c = std::clamp(i, xmin, xmax);
        return Lerp(row0[c], row1[c], wy);
      };
      int last = (fx >> 16) - 2;
      uint32_t left = 0, right = 0;
      for (int x = xa; x < xb; ++x, fx += stepX) {
        const int ix = fx >> 16;
        if (ix != last) {
          left = ix == last + 1 ? right : column(ix);
          right = column(ix + 1);
          last = ix;
        }
        if ((left | right) == 0) continue;
        uint32_t c = Lerp(left, right, (static_cast<uint32_t>(fx) >> 8) & 255);
        if (tinted) c = Tint(c, k);
        Put(out[x], c);
      }
    } else {
#ifdef __SSE2__
      const __m128i kl = TintLanes(k);
#endif
      for (int x = xa; x < xb; ++x, fx += stepX, fy += stepY) {
        const int ix = fx >> 16, iy = fy >> 16;  // floor
        const uint32_t* row0;
        int cx0, cx1;
        size_t down;
        if (static_cast<unsigned>(ix - xmin) < static_cast<unsigned>(xmax - xmin) &&
            static_cast<unsigned>(iy - ymin) < static_cast<unsigned>(ymax - ymin)) {
          // Within the texels: no clamping.
          row0 = src + static_cast<size_t>(iy) * pitch, cx0 = ix, cx1 = ix + 1, down = static_cast<size_t>(pitch);
        } else {
          const int y0c = std::clamp(iy, ymin, ymax), y1c = std::clamp(iy + 1, ymin, ymax);
          row0 = src + static_cast<size_t>(y0c) * pitch, down = static_cast<size_t>(y1c - y0c) * pitch;
          cx0 = std::clamp(ix, xmin, xmax), cx1 = std::clamp(ix + 1, xmin, xmax);
        }
        const uint32_t a = row0[cx0], b = row0[cx1], cc = row0[down + cx0], d = row0[down + cx1];
        if ((a | b | cc | d) == 0) continue;  // clear all round
        const uint32_t wx = (static_cast<uint32_t>(fx) >> 8) & 255, wy = (static_cast<uint32_t>(fy) >> 8) & 255;
#ifdef __SSE2__
        PutSample(out[x], BilinearLanes(a, b, cc, d, wx, wy), tinted, kl);
#else
        uint32_t c = Lerp(Lerp(a, b, wx), Lerp(cc, d, wx), wy);
        if (tinted) c = Tint(c, k);
        Put(out[x], c);
#endif
      }
    }
  }
  return true;
}

void CopyTinted(const RasterTarget& target, const PremultipliedTexels& texels, int sx, int sy, int w, int h, int x, int y,
                const uint8_t tint[4]) {
  if (tint[3] == 0) return;
  uint32_t k[4];
  TintFactors(tint, k);
  // The part within the texels, then within the clip.
  const int ox0 = std::max({x, x - sx, target.clip[0], 0}), ox1 = std::min({x + w, x - sx + texels.width, target.clip[2], target.width});
  const int oy0 = std::max({y, y - sy, target.clip[1], 0}), oy1 = std::min({y + h, y - sy + texels.height, target.clip[3], target.height});
  for (int oy = oy0; oy < oy1; ++oy) {
    const uint32_t* from = texels.pixels.data() + static_cast<size_t>(oy - y + sy) * texels.width + (ox0 - x + sx);
    uint32_t* out = target.pixels + static_cast<size_t>(oy) * target.pitch;
    int ox = ox0;
#ifdef __SSE2__
    const __m128i kl = TintLanes(k), k2 = _mm_unpacklo_epi64(kl, kl);
    for (; ox + 4 <= ox1; ox += 4, from += 4) CopyFour(out + ox, from, true, k2);
#endif
    for (; ox < ox1; ++ox, ++from)
      if (*from != 0) Put(out[ox], Tint(*from, k));
  }
}

void KeptImage::Draw(const PremultipliedTexels& texels, const glm::vec2 corners[4], Rect uv, int w, int h) {
  width = w, height = h;
  // The room is kept, with a quarter to spare when it grows (a zoom): no
  // allocation at a size met before or a little larger.
  const size_t n = static_cast<size_t>(w) * h;
  if (pixels.capacity() < n) pixels.reserve(n + n / 4);
  if (rows.capacity() < static_cast<size_t>(h) + 1) rows.reserve(static_cast<size_t>(h) + 1 + h / 4);
  pixels.assign(n, 0);
  RasterTarget onto;
  onto.pixels = pixels.data();
  onto.pitch = onto.width = onto.clip[2] = w;
  onto.height = onto.clip[3] = h;
  static constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
  int bounds[4];
  DrawAffineQuad(onto, texels, corners, uv, kWhite, bounds);
  // Each row's runs of pixels that show, opaque ones marked.
  runs.clear();
  rows.assign(static_cast<size_t>(h) + 1, 0);
  for (int y = 0; y < h; ++y) {
    rows[static_cast<size_t>(y)] = static_cast<uint32_t>(runs.size());
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w;) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      const bool opaque = row[x] >= 0xFF000000u;
      int end = x + 1;
      while (end < w && row[end] != 0 && (row[end] >= 0xFF000000u) == opaque && end - x < 0x7FFF) ++end;
      runs.push_back(static_cast<uint32_t>(x) | static_cast<uint32_t>(end - x) << 16 | (opaque ? 1u << 31 : 0u));
      x = end;
    }
  }
  rows[static_cast<size_t>(h)] = static_cast<uint32_t>(runs.size());
}

void KeptImage::Blit(const RasterTarget& target, int atX, int atY, const uint8_t tint[4]) const {
  if (tint[3] == 0) return;
  const bool tinted = tint[0] != 255 || tint[1] != 255 || tint[2] != 255 || tint[3] != 255;
  uint32_t k[4];
  TintFactors(tint, k);
#ifdef __SSE2__
  const __m128i kl = TintLanes(k), k2 = _mm_unpacklo_epi64(kl, kl);
#endif
  const int cx0 = std::max(target.clip[0], 0), cx1 = std::min(target.clip[2], target.width);
  const int y0 = std::max({atY, target.clip[1], 0}), y1 = std::min({atY + height, target.clip[3], target.height});
  for (int y = y0; y < y1; ++y) {
    const size_t r = static_cast<size_t>(y - atY);
    const uint32_t* from = pixels.data() + r * width;
    uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch;
    for (uint32_t i = rows[r]; i < rows[r + 1]; ++i) {
      const int start = static_cast<int>(runs[i] & 0xFFFF), length = static_cast<int>((runs[i] >> 16) & 0x7FFF);
      const int xa = std::max(atX + start, cx0), xb = std::min(atX + start + length, cx1);
      if (xa >= xb) continue;
      const uint32_t* src = from + (xa - atX);
      if (!tinted && (runs[i] >> 31)) {
        std::copy_n(src, xb - xa, out + xa);
        continue;
      }
      int x = xa;
#ifdef __SSE2__
      for (; x + 4 <= xb; x += 4, src += 4) CopyFour(out + x, src, tinted, k2);
#endif
      for (; x < xb; ++x, ++src) Put(out[x], tinted ? Tint(*src, k) : *src);
    }
  }
}

}  // namespace engine
