/*
 * Creates one canvas first, then passes it to the HUD, menu and gold counter builders.
 */
#include "content/scenes.h"

#include "content/mainui_canvas.h"
#include "content/meta_rewards.h"
#include "content/meta_screens.h"

namespace content {

void BuildMainUIScene() {
  engine::GameObject* canvas = BuildMainUICanvas();
  BuildMainUIHud(canvas);
  BuildMainUIMenu(canvas);
  AttachGoldCounter(canvas);
}

}  // namespace content
