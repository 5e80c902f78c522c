#pragma once
// The player's own settings, which the game's design leaves out: music and effects volume, look
// sensitivity and inverted look, the frame cap and fullscreen (on desktop). Stored under our own
// keys (OwnKeys), applied to the engine as soon as they change and when the app starts. And the
// reset of progress: the store as a fresh install would have it, the settings kept.
class PlayerSettings {
public:
    static constexpr int kMinSensitivity = 25, kMaxSensitivity = 200;  ///< Per cent.
    static constexpr int kMaxVolume = 100;                             ///< Per cent.

    static int musicVolume();      ///< Per cent, 0..100.
    static int effectsVolume();    ///< Per cent, 0..100.
    static int lookSensitivity();  ///< Per cent, 25..200.
    static bool invertLook();
    static int frameCap();  ///< 30, 60 or 0 (no cap).
    static bool fullscreen();

    // Each stores the value (held to its range) and applies it at once.
    static void setMusicVolume(int percent);
    static void setEffectsVolume(int percent);
    static void setLookSensitivity(int percent);
    static void setInvertLook(bool inverted);
    static void setFrameCap(int framesPerSecond);  ///< Anything but 30, 60 or 0 is refused.
    static void setFullscreen(bool fullscreen);

    /// Applies every stored setting (defaults for the missing ones): when the app starts.
    static void applyStored();
    /// Removes every stored key but the settings', and every row of the shop's books, in this
    /// frame's transaction: the next start is a fresh install's, with the player's settings.
    static void resetProgress();
};
