#pragma once
// Opening outside links with the system's opener program.
#include <string>

namespace engine::platform {

/// The program openUrl starts, looked up on PATH (default "xdg-open"); tests set a recorder.
void setLinkOpener(std::string program);

}  // namespace engine::platform
