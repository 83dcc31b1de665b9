#pragma once
namespace content {

// The "MainUI" scene's UI canvas: drawn by its own camera on the "UI" layer,
// scaled from a 720 x 1280 layout, with a "SafeArea" child for the views.
void BuildMainUICanvas();

}  // namespace content
