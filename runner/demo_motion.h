#pragma once
// A scene that shows the framework's moving parts on a loop: a coin easing
// in scale and position, the camera rig gliding and zooming, a shake and a
// particle burst spawned by path.
namespace runner {

// Builds the scene in the scene being loaded (or the active one).
void BuildMotionDemo();

}  // namespace runner
