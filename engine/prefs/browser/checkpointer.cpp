// The browser's store has no write-ahead log (browser/journal.cpp), so nothing is checkpointed and
// no worker thread is started (a page has threads only when cross-origin isolated).
#include "engine/prefs/checkpointer.h"

namespace engine {

Checkpointer::Checkpointer(std::string path) : path_(std::move(path)) {}

Checkpointer::~Checkpointer() = default;

void Checkpointer::request() {}

std::string Checkpointer::takeFailure() {
    return {};
}

}  // namespace engine
