#include "content/scenes.h"

namespace content {

void BuildMainScene() {}

}  // namespace content
