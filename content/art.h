#pragma once
// The game's pictures, drawn in code (deterministic, anti-aliased): the
// board, nail, hammer, hand, coin, icons and flag stand-ins.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/sprite.h"

#include <glm/vec2.hpp>

namespace content {

// Where the play's layout meets the pictures (pixels of the art, 100 to a
// world unit): the nail stands head up, the underside of its head and its
// point this far from the top; the board fills its whole picture.
constexpr float kNailArtHeightPx = 96.0f;
constexpr float kNailHeadUnderPx = 15.0f;
constexpr float kNailPointPx = 94.0f;
constexpr glm::vec2 kBoardArtSize{256.0f, 96.0f};

// The sprite for a resource name such as "Art/coin"; nullptr for a name that
// is not one of ArtNames(). Each call draws a new sprite.
std::shared_ptr<engine::Sprite> DrawArt(std::string_view name);

// Every resource name DrawArt knows.
std::vector<std::string> ArtNames();

// Registers every ArtNames() sprite as an asset of the current engine.
void RegisterArtAssets();

// A flag stand-in: horizontal bands of the given colours (three expected;
// one to six drawn) with a two-letter code in the middle.
std::shared_ptr<engine::Sprite> MakeFlagSprite(std::string_view code, const std::vector<engine::Color>& colours);

// A white wedge of a disc, `degrees` wide, its point at the middle of the
// bottom edge and its arc touching the top edge (tinted where used: the
// sections of a wheel). Each call draws a new sprite.
std::shared_ptr<engine::Sprite> MakeWedgeSprite(float degrees);

}  // namespace content
