#include "content/scenes.h"

namespace content {

void BuildStageScene() {}

}  // namespace content
