/*
 * Collects the names of written asset files by draining an inotify queue when asked. The
 * constructor opens one descriptor and adds a watch for each subfolder that exists; changed()
 * matches queued events to those watches to rebuild relative names. An fd_ of -1 means nothing is
 * watched, and both changed() and the destructor go by it.
 */
#include "engine/authoring/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

FileWatch::FileWatch(const std::string& folder, const std::vector<std::string>& subfolders) {
    // Nonblocking, so that the read loop in changed() ends on an empty queue instead of stalling
    // the caller.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        problem_ = std::string("no file notifications: ") + std::strerror(errno);
        return;
    }
    for (const std::string& sub : subfolders) {
        const std::string path = (std::filesystem::path(folder) / sub).string();
        std::error_code ec;
        if (!std::filesystem::is_directory(path, ec)) continue;
        // Editors save in place (closed after writing) or write aside and rename over the file.
        const int wd = inotify_add_watch(fd_, path.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        if (wd < 0) {
            problem_ = "cannot watch '" + path + "': " + std::strerror(errno);
            continue;
        }
        watched_.push_back({wd, sub});
    }
    if (watched_.empty()) {
        if (problem_.empty()) problem_ = "'" + folder + "' has none of the folders to watch";
        close(fd_);
        fd_ = -1;
    }
}

FileWatch::~FileWatch() {
    if (fd_ >= 0) close(fd_);
}

const std::vector<std::string>& FileWatch::changed() {
    // Callers get a reference to this list, so its contents last until the next call.
    changed_.clear();
    if (fd_ < 0) return changed_;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;  // EAGAIN: nothing more for now
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // Records vary in length: a name padded to 16 bytes puts the next record 16 + 16 = 32
            // bytes on. Advancing comes before the `continue`s, which would otherwise repeat the
            // same record.
            at += ssize_t(sizeof(inotify_event) + e->len);
            if (e->len == 0 || (e->mask & IN_ISDIR)) continue;
            auto w = std::find_if(watched_.begin(), watched_.end(),
                                  [&](const Watched& x) { return x.descriptor == e->wd; });
            if (w == watched_.end()) continue;
            std::string file = w->subfolder + "/" + e->name;
            if (std::find(changed_.begin(), changed_.end(), file) == changed_.end())
                changed_.push_back(std::move(file));
        }
    }
    return changed_;
}

}  // namespace engine
