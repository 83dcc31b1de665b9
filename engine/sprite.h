#pragma once
// Textures, sprites and the world renderers. Textures keep their pixels in
// memory (RGBA, 8 bits a channel, first row at the top); the render module
// uploads them when they are drawn and again after Apply(). Renderers draw
// for every camera whose culling mask holds their object's layer, ordered by
// sortingOrder, then by distance (farther first), then by creation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/color_target.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Camera;
class RenderModule;

class Texture : public Object {
 public:
  Texture(int width, int height);
  // Decodes an image file (PNG, ...) through SDL_image; null on failure, with
  // the reason in `error`.
  static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Pixels as R,G,B,A bytes, row by row from the top.
  std::vector<uint8_t>& Pixels() { return pixels_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  void SetPixel(int x, int y, Color c);  // y from the top; outside: ignored
  Color GetPixel(int x, int y) const;
  // Marks the pixels changed so that the next draw uploads them again.
  void Apply() { ++version_; }
  uint64_t Version() const { return version_; }
  bool smooth = true;  // bilinear filtering; false: nearest

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

// A rectangle of a texture placed around a pivot; pixelsPerUnit sets its
// world size.
class Sprite : public Object {
 public:
  Sprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // The whole texture, pivot in the middle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

  Texture* texture() const { return texture_.get(); }
  const std::shared_ptr<Texture>& SharedTexture() const { return texture_; }
  Rect rect;             // pixels in the texture, y from the bottom
  glm::vec2 pivot;       // normalised within rect
  float pixelsPerUnit;
  // Size in world units, and the rectangle in normalised texture space
  // (y from the top, as drawn).
  glm::vec2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  Rect UV() const;

 private:
  std::shared_ptr<Texture> texture_;
};

// Everything the render module draws in world space.
class Renderer : public Behaviour {
 public:
  int sortingOrder = 0;
  // Draws for `camera`; positions go through the camera to the screen.
  virtual void Draw(RenderModule& render, const Camera& camera) = 0;
};

// A sprite (or, without one, a plain quad of `size` world units) tinted by
// colour.
class SpriteRenderer : public Renderer, public ColorTarget {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  Ref<Sprite> sprite;
  Color color = Color::White();
  glm::vec2 size{1.0f, 1.0f};  // world size without a sprite
  bool flipX = false, flipY = false;

  Color GetColor() override { return color; }
  void SetColor(Color c) override { color = c; }
  void Draw(RenderModule& render, const Camera& camera) override;
};

// Vertex-coloured triangles in the object's local space.
struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<Color> colors;      // one a vertex; missing: white
  std::vector<glm::vec2> uv;      // one a vertex when textured
  std::vector<int> triangles;     // three vertex indices a triangle
};

class MeshRenderer : public Renderer, public ColorTarget {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  Mesh mesh;
  Ref<Texture> texture;  // optional
  Color color = Color::White();  // multiplies the vertex colours

  Color GetColor() override { return color; }
  void SetColor(Color c) override { color = c; }
  void Draw(RenderModule& render, const Camera& camera) override;
};

}  // namespace engine
