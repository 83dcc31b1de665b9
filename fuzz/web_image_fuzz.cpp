// Downloaded images (house-ad banners, the web cache): any bytes are either
// refused with a reason or decode into a texture of exactly the size the
// header declares, within the side cap; what decodes also passes the
// cache's signature check, so it is kept.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/sprite.h"
#include "engine/web.h"
#include "fuzz/check.h"
#include "standard/managers/data_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::optional<engine::Web::ImageSize> header = engine::Web::ReadImageSize(bytes);
  // A small cap keeps each run quick; the refusal is the same at any cap.
  constexpr int kCap = 256;
  std::string error;
  const std::shared_ptr<engine::Texture> texture = engine::Web::DecodeImage(bytes, error, kCap);
  if (!texture) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(header && texture->Width() == header->width && texture->Height() == header->height);
  FUZZ_CHECK(texture->Width() > 0 && texture->Width() <= kCap && texture->Height() > 0 && texture->Height() <= kCap);
  FUZZ_CHECK(texture->Pixels().size() == static_cast<size_t>(texture->Width()) * texture->Height() * 4);
  FUZZ_CHECK(standard::DataManager::CheckPngFile(bytes));
  return 0;
}
