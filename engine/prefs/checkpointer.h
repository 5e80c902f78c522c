#pragma once
// WAL checkpoints on a worker thread with its own connection, so that no frame waits on one.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Checkpointer {
public:
    /// Starts the worker on the database at `path`; it checkpoints once at once (a WAL left by a
    /// killed run), then on every request().
    explicit Checkpointer(std::string path);
    ~Checkpointer();  ///< Finishes a running checkpoint and joins the worker.
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    void request();  ///< Asks for one PASSIVE checkpoint; never waits.
    /// The worker's last failure, taken on the main thread so that only it writes to the log.
    std::string takeFailure();

private:
    void run();
    bool stopRequested();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = true;
    bool stopping_ = false;
    std::string failure_;
    std::thread thread_;  // last: starts once the fields above exist
};

}  // namespace engine
