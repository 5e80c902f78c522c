#pragma once
// Changed files under an assets folder, from the platform's file notifications (inotify),
// polled without blocking: no thread, and a frame without changes reads nothing but one call.
#include <string>
#include <vector>

namespace engine {

class FileWatch {
public:
    /// Watches `folder`'s subfolders `subfolders` (those that exist) for files written or moved
    /// in; `problem` says why nothing is watched when it returns false.
    FileWatch(const std::string& folder, const std::vector<std::string>& subfolders);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    bool watching() const { return fd_ >= 0; }
    const std::string& problem() const { return problem_; }
    /// Files written (closed after writing) or moved in since the last call, each once, as
    /// "SUBFOLDER/NAME" relative to the folder; empty when none.
    const std::vector<std::string>& changed();

private:
    struct Watched {
        int descriptor;
        std::string subfolder;
    };
    int fd_ = -1;
    std::vector<Watched> watched_;
    std::vector<std::string> changed_;
    std::string problem_;
};

}  // namespace engine
