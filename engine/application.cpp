/*
 * Keeps per-engine application facts in a module and asks uname for the device strings. Getters
 * never create the module and answer with fallbacks when it or the engine is absent; setters add
 * it on demand.
 */
#include "engine/application.h"

#include <sys/utsname.h>

namespace engine {

namespace {

const ApplicationModule* Facts() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetModule<ApplicationModule>() : nullptr;
}

ApplicationModule& MutableFacts() {
  Engine& e = Engine::Current();
  if (auto* m = e.GetModule<ApplicationModule>()) return *m;
  return *e.AddModule(std::make_unique<ApplicationModule>());
}

}  // namespace

std::string Application::ProductName() {
  const ApplicationModule* m = Facts();
  return m ? m->productName : std::string();
}
void Application::SetProductName(std::string name) { MutableFacts().productName = std::move(name); }

// The fallbacks here and in InternetReachability equal the module's field defaults. They must
// change together, or setting just the product name, which adds the module, would also change
// these answers.
bool Application::RunInBackground() {
  const ApplicationModule* m = Facts();
  return m ? m->runInBackground : true;
}
void Application::SetRunInBackground(bool run) { MutableFacts().runInBackground = run; }

NetworkReachability Application::InternetReachability() {
  const ApplicationModule* m = Facts();
  return m ? m->reachability : NetworkReachability::ViaLocalAreaNetwork;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
  MutableFacts().reachability = reachability;
}

std::string Application::DeviceModel() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return u.machine;
}

std::string Application::OperatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.release;
}

}  // namespace engine
