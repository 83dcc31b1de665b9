#include "content/scenes.h"

namespace content {

void BuildMainUIScene() {}

}  // namespace content
