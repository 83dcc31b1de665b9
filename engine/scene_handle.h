#pragma once
// A handle naming one loaded or loading scene. The default handle names none.
#include <cstdint>

namespace engine {

class Scene {
 public:
  Scene() = default;
  explicit Scene(uint32_t id) : id_(id) {}
  uint32_t Id() const { return id_; }
  bool IsValid() const;   // names a scene the engine knows (loading or loaded)
  bool IsLoaded() const;  // loaded and not being unloaded
  int BuildIndex() const; // -1 when invalid
  const char* Name() const;
  bool operator==(const Scene& o) const { return id_ == o.id_; }

 private:
  uint32_t id_ = 0;
};

}  // namespace engine
