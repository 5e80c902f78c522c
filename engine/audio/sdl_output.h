#pragma once
// The process's one SDL_mixer output, shared by the worlds' audio modules and by every loaded
// clip. SDL_mixer decodes clips into the output's format, so a clip can only be loaded while the
// output is open, and each clip holds it open. It opens when the first module or clip needs it,
// logged, and stays open for the process: on the speakers when a windowed world asked first,
// otherwise on SDL's "dummy" driver, which mixes into nothing. A windowed world that comes while
// the dummy output is open reopens it on the speakers when no world and no clip uses it, and is
// silent (logged) when one does; a headless world on an output that sounds mutes its channels.
#include <map>
#include <memory>

namespace engine::audio {

class SdlOutput {
public:
    // The format every clip is decoded into, whatever the hardware's (SDL converts for it):
    // 16-bit samples, so clips keep one format for as long as the process runs.
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    /// The open output, or one opened now: on the speakers if `speakers` (the dummy driver,
    /// logged, when there are none), on the dummy driver if not. nullptr (logged) when not even
    /// the dummy driver opens.
    static std::shared_ptr<SdlOutput> acquire(bool speakers);
    ~SdlOutput();
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    bool silent() const { return silent_; }  ///< On the dummy driver: nothing is heard.

    /// The first of `count` mixer channels of a device's own, so that two worlds' voices never
    /// halt each other's; released with releaseChannels(first).
    int reserveChannels(int count);
    void releaseChannels(int first);

private:
    explicit SdlOutput(bool silent) : silent_(silent) {}
    bool silent_;
    std::map<int, int> reserved_;  // first channel -> count
    int allocated_ = 0;
};

}  // namespace engine::audio
