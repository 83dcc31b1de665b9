#include "content/scenes.h"

namespace content {

void BuildTutorialScene() {}

}  // namespace content
