#pragma once
// Facts about the running application and its device that the platform
// reports: the product name, whether it keeps running in the background, the
// device model and operating-system description, and network reachability.
// A desktop has no reachability facility; it reports a local network unless
// a value was set (tests set NotReachable to play an offline device).
#include <string>

#include "engine/engine.h"

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Per-engine application facts; Application's setters add it on first use.
class ApplicationModule : public EngineModule {
 public:
  std::string productName;
  bool runInBackground = true;
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
};

class Application {
 public:
  static std::string ProductName();  // "" until set
  static void SetProductName(std::string name);
  static bool RunInBackground();
  static void SetRunInBackground(bool run);
  static NetworkReachability InternetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
  // The machine ("x86_64" on a PC) and "<system> <release>" from uname.
  static std::string DeviceModel();
  static std::string OperatingSystem();
};

}  // namespace engine
