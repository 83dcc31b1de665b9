// The small text readers of stored values, data files and the environment:
// decimal lists ("4,0,17"), enumeration names, integers, the locale's
// region and the cache-file names made from web addresses. Any text reads
// without a fault; what is read back comes from the text, and a cache name
// never leaves its folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util.h"
#include "fuzz/check.h"
#include "standard/managers/data_manager.h"
#include "standard/managers/device_manager.h"

using standard::DataManager;

namespace {

enum class Kind { first, Second, third };
constexpr std::pair<std::string_view, Kind> kKinds[] = {{"first", Kind::first}, {"Second", Kind::Second},
                                                        {"third", Kind::third}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::vector<int> list = DataManager::StringToIntList(text);
  FUZZ_CHECK(list.size() <= static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  for (int n : list) FUZZ_CHECK(text.find(std::to_string(n < 0 ? -static_cast<long long>(n) : n)) != std::string::npos);

  const Kind kind = DataManager::GetEnumFromString<Kind>(text, kKinds);
  FUZZ_CHECK(kind == Kind::first || kind == Kind::Second || kind == Kind::third);

  // The XML integer reader converts with std::stoi once this says yes.
  if (tapsmith::CUtil::IsInteger(text)) {
    try {
      (void)std::stoi(text);
    } catch (const std::exception&) {
      FUZZ_CHECK(!"an integer by IsInteger that std::stoi refuses");
    }
  }

  const std::string region = standard::DeviceManager::RegionOfLocale(text);
  FUZZ_CHECK(region.size() <= text.size());
  int version = 0;
  (void)standard::DeviceManager::ParseVersionNum(text, version);

  const std::string file = DataManager::GetFileNameFromUrl(text);
  FUZZ_CHECK(file.find('/') == std::string::npos);
  const std::string safe = DataManager::SafeCacheFileName(text);
  FUZZ_CHECK(!safe.empty() && safe.size() <= 130);
  FUZZ_CHECK(safe != "." && safe != ".." && safe.find('/') == std::string::npos);
  FUZZ_CHECK(safe.find('\0') == std::string::npos && safe.find('\\') == std::string::npos);
  FUZZ_CHECK(DataManager::SafeCacheFileName(safe) == safe);
  return 0;
}
