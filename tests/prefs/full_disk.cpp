/*
 * Puts an SQLite VFS in front of the system's default one and meters how far files grow. open()
 * pairs each file with the system's own, and the calls on it are passed on to that one. On the
 * way, write() asks the FullDisk for room when a write would lengthen the file, and truncate()
 * returns what a cut frees. The room is one total shared by the files opened here, kept under the
 * FullDisk's mutex. The constructor makes this VFS the default, so a connection has to be opened
 * after it to be metered and closed before the destructor runs.
 */
#include "tests/prefs/full_disk.h"

#include <stdexcept>

namespace {

// A file of the full disk: the system's file right behind it in the same allocation.
struct File {
    // Must stay the first member: SQLite knows the file by its sqlite3_file pointer, and the casts
    // here turn that pointer back into a File.
    sqlite3_file base;
    sqlite3_file* real;
    FullDisk* disk;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int close(sqlite3_file* file) {
    return real(file)->pMethods->xClose(real(file));
}
int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_int64 size = 0;
    if (int rc = real(file)->pMethods->xFileSize(real(file), &size); rc != SQLITE_OK) return rc;
    // Only bytes past the present end cost room. In a file of 4096 bytes, writing 4096 at offset
    // 4096 is a growth of 4096; the same write at offset 0 is a growth of 0 and takes nothing.
    const sqlite3_int64 growth = offset + amount - size;
    if (growth > 0 && !reinterpret_cast<File*>(file)->disk->take(growth)) return SQLITE_FULL;
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}
int truncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_int64 before = 0;
    // The old size has to be read before the cut, as the room given back is the difference: 8192
    // cut to 4096 returns 4096.
    real(file)->pMethods->xFileSize(real(file), &before);
    int rc = real(file)->pMethods->xTruncate(real(file), size);
    if (rc == SQLITE_OK && size < before)
        reinterpret_cast<File*>(file)->disk->giveBack(before - size);
    return rc;
}
int sync(sqlite3_file* file, int flags) {
    return real(file)->pMethods->xSync(real(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return real(file)->pMethods->xFileSize(real(file), size);
}
int lock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xLock(real(file), level);
}
int unlock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xUnlock(real(file), level);
}
int checkReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int fileControl(sqlite3_file* file, int op, void* arg) {
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}
int sectorSize(sqlite3_file* file) {
    return real(file)->pMethods->xSectorSize(real(file));
}
int deviceCharacteristics(sqlite3_file* file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}
int shmLock(sqlite3_file* file, int offset, int n, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}
void shmBarrier(sqlite3_file* file) {
    real(file)->pMethods->xShmBarrier(real(file));
}
int shmUnmap(sqlite3_file* file, int deleteFlag) {
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}
int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return real(file)->pMethods->xFetch(real(file), offset, amount, out);
}
int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return real(file)->pMethods->xUnfetch(real(file), offset, pointer);
}

// Memory-mapped I/O stays off (the store does not turn it on), so every write goes through
// write() above.
const sqlite3_io_methods kMethods = {
    3,
    close,
    read,
    write,
    truncate,
    sync,
    fileSize,
    lock,
    unlock,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<FullDisk*>(vfs->pAppData);
    sqlite3_vfs* system = disk->system();
    auto* wrapped = reinterpret_cast<File*>(file);
    // SQLite allocates szOsFile bytes for a file, which the constructor sets to a File plus the
    // system's own size, so the system's file object fits right behind this one.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->disk = disk;
    // SQLite closes a file after a failed open if its pMethods is set, so this stays null until
    // the system's open has succeeded.
    wrapped->base.pMethods = nullptr;
    int rc = system->xOpen(system, name, wrapped->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite will not call close() on this file, so a system file that has its methods set
        // despite the failure is closed here.
        if (wrapped->real->pMethods) wrapped->real->pMethods->xClose(wrapped->real);
        return rc;
    }
    wrapped->base.pMethods = &kMethods;
    return SQLITE_OK;
}

}  // namespace

FullDisk::FullDisk() : system_(sqlite3_vfs_find(nullptr)) {
    if (!system_) throw std::runtime_error("SQLite has no default VFS");
    // Starting from a copy keeps the system's other entry points, such as deleting files; only
    // opening is replaced below.
    vfs_ = *system_;
    vfs_.szOsFile = int(sizeof(File)) + system_->szOsFile;
    vfs_.zName = "full-disk";
    vfs_.pAppData = this;
    vfs_.xOpen = open;
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, 1);
}

FullDisk::~FullDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(system_, 1);
}

void FullDisk::setRoom(int64_t bytes) {
    std::lock_guard lock(mutex_);
    room_ = bytes;
}

// Test and subtraction share one lock; otherwise two threads writing at once could both take the
// last bytes.
bool FullDisk::take(int64_t growth) {
    std::lock_guard lock(mutex_);
    if (room_ < 0) return true;
    // A growth equal to the room left still fits and leaves 0, which means full; only a negative
    // room means no limit.
    if (growth > room_) return false;
    room_ -= growth;
    return true;
}

void FullDisk::giveBack(int64_t bytes) {
    std::lock_guard lock(mutex_);
    // With no limit there is nothing to count: adding 4096 to -1 would set a limit of 4095.
    if (room_ >= 0) room_ += bytes;
}
