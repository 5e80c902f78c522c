#pragma once
// The screen the game lays out for, and screen capture.
#include <string>

namespace engine::screen {

int width();   ///< Pixels of the window's drawing area; 1280 when headless unless set.
int height();  ///< Pixels; 720 when headless unless set.
/// The size headless runs lay out for; a window sets its own size every frame.
void setSize(int width, int height);
/// Writes the next drawn frame, rendered at sizeFactor times the screen's width and height, as
/// a PNG at `path` (relative to the working folder) at the end of this frame; false (logged)
/// when nothing draws (headless) or the factor is below 1.
bool captureScreenshot(const std::string& path, int sizeFactor);

}  // namespace engine::screen
