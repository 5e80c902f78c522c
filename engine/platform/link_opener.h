#pragma once
// Opening outside links: openUrl (engine_interface/platform.h) checks a link against the allow-list
// and hands it to launchLink, which each platform has its own of (link_launch.cpp: the system's
// opener program; browser/link_launch.cpp: a new browser tab).
#include <string>

namespace engine::platform {

/// The program launchLink starts, looked up on PATH (default "xdg-open"); tests set a recorder.
/// Natively only: the browser opens links itself.
void setLinkOpener(std::string program);

/// Opens a link that passed the allow-list; false (logged) when it could not be handed over.
bool launchLink(const std::string& url);

}  // namespace engine::platform
