#pragma once
// Layer indices of the built-in layer names.
namespace tapsmith {

class CLayer {
 public:
  // The engine numbers layers without names; its built-in ones sit at the
  // usual indices.
  static constexpr int nDefault = 0;
  static constexpr int nTransparentFX = 1;
  static constexpr int nUI = 5;
};

}  // namespace tapsmith
