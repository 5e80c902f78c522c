// prefs_writer FOLDER: continues from the stored "frame" and writes frame after frame, each
// frame several keys that must agree, printing each frame's number once it has ended. It runs
// until it is killed.
#include <unistd.h>

#include <string>

#include "engine/prefs/prefs_store.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::PrefsStore store(argv[1]);
    for (int32_t frame = store.getInt("frame", 0) + 1; frame < INT32_MAX; ++frame) {
        store.setInt("frame", frame);
        store.setInt("negated", -frame);
        store.setString("text", std::to_string(frame));
        store.setInt("slot" + std::to_string(frame % 40), frame);  // spreads writes over pages
        store.endFrame();
        std::string line = std::to_string(frame) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) return 1;
    }
    return 0;
}
