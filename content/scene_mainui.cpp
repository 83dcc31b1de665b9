#include "content/scenes.h"

#include "content/mainui_canvas.h"
#include "content/meta_screens.h"

namespace content {

void BuildMainUIScene() { BuildMainUIHud(BuildMainUICanvas()); }

}  // namespace content
