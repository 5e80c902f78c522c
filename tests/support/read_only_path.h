#pragma once
// Makes a folder (with the files in it) or a single file read-only for this process and the
// programs it starts, until it goes. Root may write whatever the rights say, so as root it is
// a read-only bind mount (a read-only file system); otherwise the rights to write are taken away.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class ReadOnlyPath {
public:
    explicit ReadOnlyPath(std::string path) : path_(std::move(path)) {
        if (geteuid() == 0) {
            if (mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                problem_ = "cannot bind-mount '" + path_ + "': " + std::strerror(errno);
                return;
            }
            mounted_ = true;
            if (mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0)
                problem_ = "cannot mount '" + path_ + "' read-only: " + std::strerror(errno);
            return;
        }
        namespace fs = std::filesystem;
        std::error_code error;
        if (fs::is_directory(path_))
            for (const auto& entry : fs::directory_iterator(path_, error))
                takeWriteRight(entry.path().string());
        takeWriteRight(path_);
    }
    ~ReadOnlyPath() {
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
        for (const auto& [path, mode] : modes_)
            chmod(path.c_str(), mode);
    }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    /// Empty when the path is read-only now; else why it could not be made so.
    const std::string& problem() const { return problem_; }

private:
    void takeWriteRight(const std::string& path) {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0 || chmod(path.c_str(), info.st_mode & 0555) != 0) {
            problem_ = "cannot take the right to write '" + path + "': " + std::strerror(errno);
            return;
        }
        modes_.emplace_back(path, info.st_mode & 07777);
    }

    std::string path_;
    std::string problem_;
    bool mounted_ = false;
    std::vector<std::pair<std::string, mode_t>> modes_;
};
