/*
 * Holds the shared gate and pointer pool, and finds pointers by index or by UI event.
 */
#include "framework/input.h"

#include <sstream>

namespace tapsmith {

bool CInput::bEnable = true;
std::vector<PointerPtr> CTouch::touches;

std::string tagPointer::ToString() const {
  std::ostringstream out;
  out << vPosition.x << ", " << vPosition.y << " (tagPointer)";
  return out.str();
}

PointerPtr CTouch::GetTouch(int index) {
  if (index < 0 || index >= static_cast<int>(touches.size())) return nullptr;
  return touches[static_cast<size_t>(index)];
}

PointerPtr CTouch::GetTouch(const engine::PointerEventData* event) {
  if (!event) return nullptr;
  // Pointer id -1 with button 1 reads slot 1; finger id 3 reads slot 3.
  return GetTouch(event->pointerId < 0 ? event->button : event->pointerId);
}

}  // namespace tapsmith
