#pragma once
// A disk with only so much room left, for the store's tests: an SQLite VFS over the system's
// own, the default one while it lives, that lets no file grow past the room left (a write that
// would fails with SQLITE_FULL, as on a full disk), while rewriting what files already hold goes
// on working. Every connection opened meanwhile uses it, the store's checkpoint worker's too.
#include <sqlite3.h>

#include <cstdint>
#include <mutex>

class FullDisk {
public:
    FullDisk();   ///< installs the VFS, with no limit yet
    ~FullDisk();  ///< puts the system's VFS back; connections opened on this one must be closed
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// From now on files may grow by `bytes` in all (a truncation gives its bytes back); -1: no
    /// limit.
    void setRoom(int64_t bytes);

    /// Takes room for `growth` bytes; false, taking nothing, when there is not that much left.
    bool take(int64_t growth);
    void giveBack(int64_t bytes);
    sqlite3_vfs* system() const { return system_; }  ///< the VFS it stands on

private:
    std::mutex mutex_;
    int64_t room_ = -1;
    sqlite3_vfs* system_ = nullptr;
    sqlite3_vfs vfs_{};
};
