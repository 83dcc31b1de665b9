// Text: fonts by pixel size through SDL2_ttf, glyph atlases as textures, and
// the layout of a Text's glyphs (wrapping, alignment, best fit).
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/log.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace engine {

std::string DefaultFontPath() {
  // An empty TAPSMITH_FONT counts as unset. The file is not checked here; the FontCache
  // constructor finds out whether it opens.
  if (const char* p = std::getenv("TAPSMITH_FONT"); p && *p) return p;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

namespace {

constexpr int kAtlasSize = 512;

// Decodes UTF-8 into `out` (its storage kept); malformed bytes read as U+FFFD.
void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces: 0 for ASCII, 1 to 3 for
    // longer sequences, and -1 for a byte that cannot start one.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte, and each continuation byte adds six more.
    // For C3 A9, n is 1, so C3 & 1F gives 3, and (3 << 6) | 29 gives E9 (all hex).
    uint32_t cp = n == 0 ? c : c & (0x3F >> n);
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      if (i + k >= s.size()) { ok = false; break; }
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so a valid character after a cut-off sequence survives: C3
      // 41 reads as U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
}

}  // namespace

struct FontCache::Impl {
  // A page fills row by row: x and y are the next free spot, and rowHeight is the tallest bitmap
  // in the current row. Starting at 1 leaves an empty border pixel at the left and top.
  struct Page {
    std::shared_ptr<Texture> texture;
    int x = 1, y = 1, rowHeight = 0;
  };
  // One opened font size and the glyphs looked up in it so far. The map of sizes owns the font
  // handle, which the FontCache destructor closes.
  struct Sized {
    TTF_Font* font = nullptr;
    std::unordered_map<uint32_t, Glyph> glyphs;
  };
  // Glyph pages shared by every size: a size with a few glyphs (a title)
  // takes a corner of a page, not a page of its own.
  std::vector<Page> pages;
  std::string path;
  // Map nodes do not move, so a pointer returned by Get stays good while other sizes are added.
  std::map<int, Sized> sizes;
  bool ttfStarted = false;

  Sized* Get(int px) {
    // Sizes outside 1 to 512 share the entry of the nearest limit, so 600 uses the font opened at
    // 512.
    px = std::clamp(px, 1, 512);
    auto& s = sizes[px];
    if (!s.font) {
      s.font = TTF_OpenFont(path.c_str(), px);
      // The entry stays in the map with a null font, so the next call tries to open it again, and
      // the destructor has to test for null.
      if (!s.font) return nullptr;
      TTF_SetFontHinting(s.font, TTF_HINTING_LIGHT);
    }
    return &s;
  }

  // Places a bitmap in one of the pages; returns the page and spot.
  Page* Place(int w, int h, int& px, int& py) {
    // The 2 is one empty pixel on each side. A bitmap wider or taller than 510 gets no place, and
    // the caller must handle null.
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return nullptr;
    // The first pass tries the last page and, if that is missing or full, adds a fresh one. The
    // second pass then succeeds, because the size check above guarantees a fit on an empty page.
    // Earlier pages are not tried again.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!pages.empty()) {
        Page& p = pages.back();
        if (p.x + w + 1 > kAtlasSize) {
          p.x = 1;
          p.y += p.rowHeight + 1;
          p.rowHeight = 0;
        }
        if (p.y + h + 1 <= kAtlasSize) {
          px = p.x;
          py = p.y;
          // The extra pixel separates neighbours so that filtering does not mix them: a bitmap 20
          // wide at x = 1 covers columns 1 to 20, and the next one starts at 22.
          p.x += w + 1;
          p.rowHeight = std::max(p.rowHeight, h);
          // The pointer refers into the pages vector, so it holds only until another page is
          // added.
          return &p;
        }
      }
      Page fresh;
      fresh.texture = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
      fresh.texture->SetName("glyph atlas");
      // White everywhere, so filtering at glyph edges only fades alpha.
      auto& pix = fresh.texture->Pixels();
      for (size_t i = 0; i < pix.size(); i += 4) pix[i] = pix[i + 1] = pix[i + 2] = 255, pix[i + 3] = 0;
      pages.push_back(std::move(fresh));
    }
    return nullptr;
  }
};

FontCache::FontCache() : impl_(std::make_unique<Impl>()) {
  impl_->path = DefaultFontPath();
  if (TTF_Init() != 0) {
    Log::Error(std::string("text: cannot start the font library: ") + TTF_GetError());
    return;
  }
  impl_->ttfStarted = true;
  // A trial open decides ok_ once. While ok_ is false, the lookups return empty results without
  // touching the library.
  TTF_Font* probe = TTF_OpenFont(impl_->path.c_str(), 16);
  if (!probe) {
    Log::Error("text: cannot open the font " + impl_->path + " (set TAPSMITH_FONT to a .ttf file)");
    return;
  }
  TTF_CloseFont(probe);
  ok_ = true;
}

FontCache::~FontCache() {
  // The fonts must be closed before TTF_Quit shuts the library down.
  for (auto& [px, s] : impl_->sizes)
    if (s.font) TTF_CloseFont(s.font);
  impl_->sizes.clear();
  if (impl_->ttfStarted) TTF_Quit();
}

FontCache* FontCache::Current() {
  Engine* e = Engine::CurrentOrNull();
  RenderModule* r = e ? e->GetModule<RenderModule>() : nullptr;
  // Null without a current engine or a render module, so callers must check.
  return r ? &r->Fonts() : nullptr;
}

FontCache::Metrics FontCache::GetMetrics(int px) {
  Impl::Sized* s = ok_ ? impl_->Get(px) : nullptr;
  if (!s) return {};
  // SDL_ttf gives the descent as a negative number below the baseline; it is negated here, so
  // Metrics holds it as a positive distance.
  return {static_cast<float>(TTF_FontAscent(s->font)), static_cast<float>(-TTF_FontDescent(s->font)),
          static_cast<float>(TTF_FontLineSkip(s->font))};
}

float FontCache::Kerning(int px, uint32_t a, uint32_t b) {
  Impl::Sized* s = ok_ ? impl_->Get(px) : nullptr;
  if (!s) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(s->font, a, b));
}

const FontCache::Glyph& FontCache::GetGlyph(int px, uint32_t cp) {
  static const Glyph kNone;
  Impl::Sized* s = ok_ ? impl_->Get(px) : nullptr;
  if (!s) return kNone;
  // Each code point is rendered once per size. References into an unordered_map survive its
  // growth, so a returned glyph stays usable as more are added.
  if (auto it = s->glyphs.find(cp); it != s->glyphs.end()) return it->second;
  // The entry is made under the requested code point before any substitute is chosen. A missing
  // character, or one whose rendering fails, is therefore found here next time and not tried
  // again.
  Glyph& g = s->glyphs[cp];
  // A character the font lacks is drawn as U+FFFD, or as '?' when the font lacks that too.
  if (!TTF_GlyphIsProvided32(s->font, cp)) cp = TTF_GlyphIsProvided32(s->font, 0xFFFD) ? 0xFFFD : '?';
  int minx, maxx, miny, maxy, advance;
  if (TTF_GlyphMetrics32(s->font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.valid = true;
  g.advance = static_cast<float>(advance);
  // Blanks keep their advance but get no atlas, which is how LayoutLines knows to move the pen
  // without emitting a quad.
  if (cp == ' ' || cp == '\t') return g;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(s->font, cp, white);
  if (!raw) return g;
  SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!surf) return g;
  // Crop to the inked pixels.
  int x0 = surf->w, y0 = surf->h, x1 = -1, y1 = -1;
  auto* pixels = static_cast<uint8_t*>(surf->pixels);
  for (int y = 0; y < surf->h; ++y)
    for (int x = 0; x < surf->w; ++x)
      if (pixels[y * surf->pitch + x * 4 + 3]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0 && y1 >= y0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
    if (Impl::Page* page = impl_->Place(w, h, ax, ay)) {
      auto& dst = page->texture->Pixels();
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          size_t d = (static_cast<size_t>(ay + y) * kAtlasSize + static_cast<size_t>(ax + x)) * 4;
          // Only alpha is copied, since the page's colour bytes are already white.
          dst[d + 3] = pixels[(y0 + y) * surf->pitch + (x0 + x) * 4 + 3];
        }
      page->texture->Apply();
      g.atlas = page->texture;
      g.size = {static_cast<float>(w), static_cast<float>(h)};
      // The rendered cell's top is the ascent line; the pen is at its left.
      float ascent = static_cast<float>(TTF_FontAscent(s->font));
      // Surface rows count downwards and offsets upwards. With an ascent of 30 and the last inked
      // row at 29, the bitmap's bottom lies on the baseline (30 - 30 = 0); with the last row at 35
      // it hangs 6 pixels below.
      g.offset = {static_cast<float>(x0), ascent - static_cast<float>(y1 + 1)};
      g.uv = {static_cast<float>(ax) / kAtlasSize, static_cast<float>(ay) / kAtlasSize,
              static_cast<float>(w) / kAtlasSize, static_cast<float>(h) / kAtlasSize};
    }
  }
  SDL_FreeSurface(surf);
  return g;
}

std::shared_ptr<Texture> FontCache::RenderLine(std::string_view text, int px, Color color) {
  Impl::Sized* s = ok_ ? impl_->Get(px) : nullptr;
  if (!s || text.empty()) return nullptr;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  std::string str(text);
  SDL_Color c{static_cast<Uint8>(std::clamp(color.r, 0.0f, 1.0f) * 255), static_cast<Uint8>(std::clamp(color.g, 0.0f, 1.0f) * 255),
              static_cast<Uint8>(std::clamp(color.b, 0.0f, 1.0f) * 255), static_cast<Uint8>(std::clamp(color.a, 0.0f, 1.0f) * 255)};
  SDL_Surface* raw = TTF_RenderUTF8_Blended(s->font, str.c_str(), c);
  if (!raw) return nullptr;
  SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!surf) return nullptr;
  auto tex = std::make_shared<Texture>(surf->w, surf->h);
  auto& dst = tex->Pixels();
  // Rows are copied one at a time because the surface's pitch may include padding, while the
  // texture's rows are packed at four bytes a pixel.
  for (int y = 0; y < surf->h; ++y)
    std::copy_n(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch, surf->w * 4, dst.data() + static_cast<size_t>(y) * surf->w * 4);
  SDL_FreeSurface(surf);
  return tex;
}

// ---------------------------------------------------------------- Text layout

namespace {

// Lays `cps` out at pixel size `px` inside a box of `size` canvas units
// (scale: pixels per canvas unit) into `out`, and says whether they fit.
// Glyph corners come out relative to the box's upper-left corner; the
// caller aligns them. `out` and `lines` are refilled in the storage they
// have, so a text laid out again (a score counting up) allocates nothing.
bool LayoutLines(FontCache& fonts, const std::vector<uint32_t>& cps, int px, float scale, glm::vec2 size, bool wrap,
                 float lineSpacing, TextAnchor align, std::vector<TextLine>& lines, std::vector<GlyphQuad>& out,
                 glm::vec2& extent) {
  out.clear();
  lines.clear();
  bool fits = true;
  FontCache::Metrics m = fonts.GetMetrics(px);
  // Font measurements are in pixels and the box is in canvas units; inv converts the former to the
  // latter.
  float inv = 1.0f / scale;
  float lineHeight = m.lineSkip * lineSpacing * inv;
  float maxWidth = size.x;

  // Break into lines of code point ranges.
  auto advanceOf = [&](size_t i) {
    float a = fonts.GetGlyph(px, cps[i]).advance;
    if (i > 0 && cps[i - 1] != '\n') a += fonts.Kerning(px, cps[i - 1], cps[i]);
    return a * inv;
  };
  size_t start = 0;
  // The test is <= so that empty text, or text ending in a newline, still yields a last empty line
  // that counts towards the height.
  while (start <= cps.size()) {
    float width = 0;
    size_t i = start, lastBreak = std::string::npos;
    float widthAtBreak = 0;
    for (; i < cps.size() && cps[i] != '\n'; ++i) {
      float a = advanceOf(i);
      if (cps[i] == ' ') {
        // Remembers the latest space and the width before it. A break there drops that space from
        // both lines and from the line's width.
        lastBreak = i;
        widthAtBreak = width;
      }
      // The small tolerance keeps rounding from breaking a line that exactly fills the box.
      // Requiring i > start puts at least one code point on each line, so the loop advances even
      // in a very narrow box. A space does not trigger a break itself.
      if (wrap && width + a > maxWidth + 0.01f && i > start && cps[i] != ' ') {
        if (lastBreak != std::string::npos) {
          lines.push_back({start, lastBreak, widthAtBreak});
          start = lastBreak + 1;
        } else {
          fits = false;  // a word longer than the line
          lines.push_back({start, i, width});
          start = i;
        }
        goto next_line;
      }
      width += a;
    }
    lines.push_back({start, i, width});
    if (i >= cps.size()) break;
    start = i + 1;  // past the newline
    continue;
  next_line:;
  }

  float maxLine = 0;
  for (auto& l : lines) maxLine = std::max(maxLine, l.width);
  float totalHeight = lines.size() * lineHeight;
  extent = {maxLine, totalHeight};
  if (totalHeight > size.y + 0.01f) fits = false;
  if (!wrap && maxLine > size.x + 0.01f) fits = false;

  // The enum's order encodes both axes: MiddleRight is 5, so h = 2 (right) and v = 1 (middle).
  // Reordering TextAnchor would break this.
  int h = static_cast<int>(align) % 3, v = static_cast<int>(align) / 3;
  // y is 0 at the box's top and negative below. For a box 100 high and 40 of text, top is 0, -30
  // or -60. Text taller than the box gives a positive top when centred or bottom-aligned, so it
  // spills out above.
  float top = v == 0 ? 0.0f : v == 1 ? -(size.y - totalHeight) * 0.5f : -(size.y - totalHeight);
  // Baseline of the first line: its ascent below the top, centred in the line gap.
  float firstBaseline = top - (m.ascent * inv + (lineHeight - m.lineSkip * inv) * 0.5f);
  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& l = lines[li];
    float x = h == 0 ? 0.0f : h == 1 ? (size.x - l.width) * 0.5f : size.x - l.width;
    float baseline = firstBaseline - static_cast<float>(li) * lineHeight;
    for (size_t i = l.begin; i < l.end; ++i) {
      if (i > l.begin) x += fonts.Kerning(px, cps[i - 1], cps[i]) * inv;
      const FontCache::Glyph& g = fonts.GetGlyph(px, cps[i]);
      if (g.atlas) {
        GlyphQuad q;
        q.codepoint = cps[i];
        // Counts code points, not bytes of the UTF-8 string.
        q.charIndex = static_cast<int>(i);
        q.line = static_cast<int>(li);
        glm::vec2 lo{x + g.offset.x * inv, baseline + g.offset.y * inv};
        glm::vec2 hi = lo + g.size * inv;
        q.corners[0] = lo;
        q.corners[1] = {lo.x, hi.y};
        q.corners[2] = hi;
        q.corners[3] = {hi.x, lo.y};
        q.uv = g.uv;
        q.atlas = g.atlas;
        out.push_back(std::move(q));
      }
      x += g.advance * inv;
    }
  }
  return fits;
}

}  // namespace

void Text::Layout() {
  Cache& c = *cache_;
  FontCache* fonts = FontCache::Current();
  RectTransform* rt = rectTransform();
  if (!fonts || !fonts->Ok() || !rt) {
    c.glyphs.clear();
    c.resolved = fontSize;
    // Spoils the cache key so that layout runs again once a font and a rect are available.
    c.fontSize = -1;
    return;
  }
  Canvas* canvas = DrawingCanvas();
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  Rect r = rt->GetRect();
  auto pixelOf = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };
  // Every input of the layout is compared with the copy from the last run. The canvas scale enters
  // through the rounded pixel size, taken at maxSize when best fit is on.
  bool same = c.fontSize == fontSize && c.text == text && c.alignment == alignment && c.bestFit == bestFit &&
              c.minSize == minSize && c.maxSize == maxSize && c.wrap == wrap && c.lineSpacing == lineSpacing &&
              c.size == r.Size() && c.pixelSize == pixelOf(bestFit ? maxSize : fontSize);
  if (same) return;
  c.text = text;
  c.fontSize = fontSize;
  c.alignment = alignment;
  c.bestFit = bestFit;
  c.minSize = minSize;
  c.maxSize = maxSize;
  c.wrap = wrap;
  c.lineSpacing = lineSpacing;
  c.size = r.Size();
  c.pixelSize = pixelOf(bestFit ? maxSize : fontSize);
  DecodeUtf8(text, c.codepoints);
  const std::vector<uint32_t>& cps = c.codepoints;
  int size = fontSize;
  glm::vec2 extent{0.0f};
  auto layOut = [&](int at, std::vector<GlyphQuad>& into, glm::vec2& laidExtent) {
    // The scale passed on comes from the rounded pixel size, so the glyphs keep their intended
    // size in canvas units. Size 15 at scale 1.5 gives 22.5, rounded to 23 pixels, and 23 / 15 is
    // passed rather than 1.5.
    return LayoutLines(*fonts, cps, pixelOf(at), pixelOf(at) / static_cast<float>(at), r.Size(), wrap, lineSpacing,
                       alignment, c.lines, into, laidExtent);
  };
  if (bestFit) {
    // The largest size in [min, max] whose lines fit the rectangle; a
    // trial is laid out in the spare list and swapped in when it fits.
    int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(lo, maxSize);
    // The smallest size is laid out first and kept as the result when nothing larger fits, even if
    // it overflows too.
    layOut(lo, c.glyphs, extent);
    size = lo;
    while (lo < hi) {
      // Rounding up makes lo = mid always progress. For 10 to 40 the first trial is 25; if it
      // fits, 33 is next, and if that fails, hi becomes 32. The search relies on sizes above a
      // failing one failing too.
      int mid = (lo + hi + 1) / 2;
      glm::vec2 trialExtent{0.0f};
      if (layOut(mid, c.spare, trialExtent)) {
        lo = mid;
        c.glyphs.swap(c.spare);
        extent = trialExtent;
        size = mid;
      } else {
        hi = mid - 1;
      }
    }
    c.spare.clear();  // holds no atlas pages while it waits
  } else {
    layOut(size, c.glyphs, extent);
  }
  // From the box's upper-left corner to the rect's local space.
  glm::vec2 topLeft{r.x, r.y + r.height};
  // The shift is applied in place, so it must run exactly once per layout, after the search has
  // settled on its glyphs.
  for (auto& g : c.glyphs)
    for (auto& p : g.corners) p += topLeft;
  c.extent = extent;
  c.resolved = size;
}

const std::vector<GlyphQuad>& Text::Glyphs() {
  Layout();
  // The reference points into the cache, so a later layout of this text changes its contents.
  return cache_->glyphs;
}
int Text::ResolvedFontSize() {
  Layout();
  return cache_->resolved;
}
glm::vec2 Text::PreferredSize() {
  Layout();
  return cache_->extent;
}

}  // namespace engine
