#pragma once
// What the stage play asks of the screens around it: the failure view, the
// play HUD and opening a view by name. Each goes to the screen's own
// component when that is part of the build; without it the call is quiet
// (a view opened by name is then instantiated at the scene root).
#include <string_view>

namespace tapsmith {

class FailedView {
 public:
  // Opens the failure view one second later (repeats are ignored there).
  static void OpenDelayed();
  // Releases the failure view when one is up.
  static void Close();
  static bool IsOpen();
};

class PlayHud {
 public:
  static void Score(int score);
  static void PlayScreen(bool show);
};

// Opens the view template `path` under the UI canvas.
void OpenView(std::string_view path);

}  // namespace tapsmith
