#pragma once
// States shared by the UI's sliding and fading components.
namespace tapsmith {

enum class eInOut { NOTHING = 0, IN = 1, OUT = 2, END = 3 };
enum class eSlideDirection { NOTHING = 0, RIGHT = 1, LEFT = 2, END = 3 };

}  // namespace tapsmith
