#pragma once
// The screen the game lays out for, how often it is drawn, the window filling it, and screen
// capture.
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

/// Frames a second at most: 30, 60, or 0 for no cap of our own (the display's pace, where the
/// driver waits for it); 60 at first. Other values are refused and logged. Kept for the run.
void setFrameCap(int framesPerSecond);
int frameCap();
/// The app runs in a window that may fill the screen: a desktop (a phone's app always does).
bool fullscreenAvailable();
/// Fills the screen with the window, or gives it back its size; kept for the run.
void setFullscreen(bool fullscreen);
bool fullscreen();

}  // namespace engine::screen
