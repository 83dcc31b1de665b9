#pragma once
// Facts about the screen (the window on a desktop). A desktop's safe area is
// the whole window.
#include "engine/transform.h"

namespace engine {

struct ScreenState {
  int width = 720;
  int height = 1280;
  float dpi = 160.0f;
  Rect safeArea{0, 0, 720, 1280};
  bool neverSleep = false;
  int refreshRate = 60;
};

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  static Rect SafeArea();
  static int RefreshRate();
  static void SetNeverSleep(bool never);
  static ScreenState& State();  // backends set the size here
};

}  // namespace engine
