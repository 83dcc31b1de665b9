#pragma once
namespace engine {
class GameObject;
}

namespace content {

// The "MainUI" scene's UI canvas: drawn by its own camera on the "UI" layer,
// scaled from a 720 x 1280 layout, with a "SafeArea" child for the views.
engine::GameObject* BuildMainUICanvas();

}  // namespace content
