// The render module's backdrop: a view that shades the whole screen (a
// full-screen translucent quad) over a scene that stands still would blend
// the same million pixels every frame. The target just after the shade is
// kept, with a hash of every command that made it; while a kept backdrop
// may serve, the next frame's commands up to the shade are hashed and held
// back, and at the shade they are replaced by the kept pixels when the
// hashes agree, or drawn after all when they do not.
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render.h"

namespace engine {

namespace {

constexpr uint64_t kSeed = 1469598103934665603ull;

uint64_t Mix(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
  return h;
}

template <typename T>
uint64_t Mix(uint64_t h, const T& value) {
  return Mix(h, &value, sizeof value);
}

}  // namespace

void RenderModule::BeginBackdrop() {
  prefixHash_ = kSeed;
  prefixCleared_ = false;
  deferredCount_ = 0;
  // Only where the module writes the target's pixels itself.
  SDL_Surface* target = software_ ? DirectTarget() : nullptr;
  prefixOpen_ = target != nullptr;
  deferring_ = prefixOpen_ && backdrop_.valid &&
               backdrop_.pixels.size() == static_cast<size_t>(outputWidth_) * static_cast<size_t>(outputHeight_);
}

void RenderModule::EndBackdrop() {
  // No shade this frame: what was held back is drawn, and the backdrop
  // stops serving.
  if (deferring_) ReplayDeferred();
  if (prefixOpen_) backdrop_.valid = false, backdrop_.lastHash = 0;
  prefixOpen_ = false;
  if (backdrop_.valid || backdrop_.pixels.empty() || frame_ - backdrop_.usedFrame <= 600) return;
  std::vector<uint32_t>().swap(backdrop_.pixels);  // unused for long: its memory goes
}

RenderModule::DrawCommand& RenderModule::NextDeferred() {
  if (deferredCount_ == deferred_.size()) deferred_.emplace_back();
  return deferred_[deferredCount_++];
}

bool RenderModule::Hashed(const DrawCommand& c) {
  using Kind = DrawCommand::Kind;
  uint64_t h = Mix(prefixHash_, c.kind);
  if (c.kind == Kind::Quad || c.kind == Kind::Triangles) {
    const uint64_t id = c.texture ? c.texture->InstanceId() : 0, version = c.texture ? c.texture->Version() : 0;
    h = Mix(Mix(Mix(h, id), version), c.gray);
  }
  switch (c.kind) {
    case Kind::Quad: h = Mix(Mix(Mix(h, c.corners), c.uv), c.color); break;
    case Kind::Triangles:
      h = Mix(h, c.vertices.data(), c.vertices.size() * sizeof(ScreenVertex));
      h = Mix(h, c.indices.data(), c.indices.size() * sizeof(int));
      break;
    case Kind::Clip: h = Mix(Mix(h, c.clipped), c.clipped ? c.rect : Rect{}); break;
    case Kind::Clear: h = Mix(Mix(h, c.rect), c.color); break;
  }
  prefixHash_ = h;
  if (c.kind == Kind::Clear && c.rect.x <= 0 && c.rect.y <= 0 && c.rect.x + c.rect.width >= static_cast<float>(outputWidth_) &&
      c.rect.y + c.rect.height >= static_cast<float>(outputHeight_))
    prefixCleared_ = true;
  if (!IsOverlay(c)) return deferring_;

  // The shade: the backdrop is complete.
  prefixOpen_ = false;
  SDL_Surface* target = DirectTarget();
  if (deferring_) {
    deferring_ = false;
    --deferredCount_;  // the shade itself, held last: drawn below, not replayed
    if (backdrop_.hash == prefixHash_ && prefixCleared_ && target) {
      deferredCount_ = 0;
      CopyBackdrop(target);
      return true;
    }
    ReplayDeferred();
  }
  DrawQuadLive(c.texture, c.gray, c.corners, c.uv, c.color);
  // Kept once it repeats: a scene still moving under the shade is not
  // copied every frame.
  if (prefixCleared_ && target && backdrop_.lastHash == prefixHash_) {
    Snapshot(target);
    backdrop_.hash = prefixHash_;
    backdrop_.valid = true;
  }
  backdrop_.lastHash = prefixHash_;
  return true;
}

bool RenderModule::IsOverlay(const DrawCommand& c) const {
  if (c.kind != DrawCommand::Kind::Quad || c.texture) return false;
  const uint8_t a = static_cast<uint8_t>(std::lround(std::clamp(c.color.a, 0.0f, 1.0f) * 255.0f));
  if (a == 0 || a == 255) return false;
  if (clipped_ && (clip_[0] > 0 || clip_[1] > 0 || clip_[0] + clip_[2] < outputWidth_ || clip_[1] + clip_[3] < outputHeight_))
    return false;
  float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
  for (const glm::vec2& p : c.corners) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return x0 <= 0 && y0 <= 0 && x1 >= static_cast<float>(outputWidth_) && y1 >= static_cast<float>(outputHeight_);
}

void RenderModule::ReplayDeferred() {
  using Kind = DrawCommand::Kind;
  deferring_ = false;
  const bool open = prefixOpen_;
  prefixOpen_ = false;
  // From the state the frame started in.
  SetClipLive(nullptr);
  for (size_t i = 0; i < deferredCount_; ++i) {
    const DrawCommand& c = deferred_[i];
    switch (c.kind) {
      case Kind::Quad: DrawQuadLive(c.texture, c.gray, c.corners, c.uv, c.color); break;
      case Kind::Triangles:
        DrawTrianglesLive(c.texture, c.gray, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                          static_cast<int>(c.indices.size()));
        break;
      case Kind::Clip: SetClipLive(c.clipped ? &c.rect : nullptr); break;
      case Kind::Clear: ClearLive(c.rect, c.color); break;
    }
  }
  deferredCount_ = 0;
  prefixOpen_ = open;
}

void RenderModule::Snapshot(SDL_Surface* target) {
  Flush();
  SDL_RenderFlush(renderer_);
  const size_t w = static_cast<size_t>(target->w), h = static_cast<size_t>(target->h);
  backdrop_.pixels.resize(w * h);
  for (size_t y = 0; y < h; ++y)
    std::memcpy(backdrop_.pixels.data() + y * w, static_cast<const uint8_t*>(target->pixels) + y * target->pitch, w * 4);
  backdrop_.usedFrame = frame_;
}

void RenderModule::CopyBackdrop(SDL_Surface* target) {
  Flush();
  SDL_RenderFlush(renderer_);
  const size_t w = static_cast<size_t>(target->w), h = static_cast<size_t>(target->h);
  for (size_t y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(target->pixels) + y * target->pitch, backdrop_.pixels.data() + y * w, w * 4);
  backdrop_.usedFrame = frame_;
  // The renderer's clip follows the commands held back.
  if (clipped_) {
    SDL_Rect c{clip_[0], clip_[1], clip_[2], clip_[3]};
    SdlClip(&c);
  } else {
    SdlClip(nullptr);
  }
  ++drawCalls_;
  if (sdlRecord_) {
    SdlCall& call = sdlRecord_->emplace_back();
    call.kind = SdlCall::Kind::Span;
    call.target = target;
    call.rect[2] = target->w, call.rect[3] = target->h;
  }
}

}  // namespace engine
