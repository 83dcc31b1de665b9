#pragma once
// Fills the library's device-facts and rival-identity managers with the
// authored rival data: the country and name lists, the region-to-country
// table and the flags. Call on a component before it wakes (on a template,
// or on an object that is not active yet).
namespace standard {
class DeviceManager;
class IoGameManager;
}  // namespace standard

namespace content {

// Region codes of the locale map to the authored country names.
void ConfigureDeviceManager(standard::DeviceManager& manager);

// The four lists as line texts, and a flag for every authored country.
void ConfigureIoGameManager(standard::IoGameManager& manager);

}  // namespace content
