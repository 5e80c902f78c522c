#pragma once
// The device and the app: identifiers, reachability, links, quitting.
#include <string>
#include <string_view>

namespace engine::platform {

enum class Reachability { None, CarrierData, LocalNetwork };

const std::string& applicationId();  ///< "com.quorvane.shopkeep"
const std::string& deviceId();       ///< Random, made once per install.
Reachability reachability();
/// Opens a market://, https:// or http:// link with the system opener; logs and drops others.
bool openUrl(std::string_view url);
void quit();  ///< Ends the app at the end of this frame.
bool quitRequested();
const std::string& dataFolder();  ///< Where stored settings and the app's files live.
/// The device says it runs on its battery; false when it cannot tell.
bool onBattery();

}  // namespace engine::platform
