#pragma once
// Splits a fuzz input into texts at lines holding only "%%", so that one
// readable seed file can carry several inputs. At most `count` texts; the
// last takes the rest of the input.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline std::vector<std::string_view> FuzzSections(const uint8_t* data, size_t size, size_t count) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> out;
  while (out.size() + 1 < count) {
    const size_t at = text.rfind("%%\n", 0) == 0 ? 0 : text.find("\n%%\n");
    if (at == std::string_view::npos) break;
    out.push_back(text.substr(0, at));
    text.remove_prefix(at == 0 ? 3 : at + 4);
  }
  out.push_back(text);
  return out;
}
