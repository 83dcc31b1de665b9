#include "content/scenes.h"

#include "content/mainui_canvas.h"

namespace content {

void BuildMainUIScene() { BuildMainUICanvas(); }

}  // namespace content
