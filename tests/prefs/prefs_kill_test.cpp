// A store whose process is killed at any moment keeps exactly the frames that ended.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/prefs/stored_file.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

// Runs the writer until it has reported `frames` ended frames, kills it with SIGKILL and
// returns the last frame it reported before dying.
int64_t runWriterAndKill(const std::string& folder, int frames) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = SHOPKEEP_BINARY_DIR "/prefs_writer";
    char* argv[] = {program.data(), const_cast<char*>(folder.c_str()), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);

    int64_t lastReported = 0, current = 0;
    int reported = 0;
    bool killed = false;
    char buffer[4096];
    auto killChild = [&] {
        kill(child, SIGKILL);
        killed = true;
    };
    if (frames == 0) killChild();
    // Reads to the end of the pipe, so lines written just before the kill are counted too.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                current = current * 10 + (buffer[i] - '0');
                continue;
            }
            lastReported = current;
            current = 0;
            if (++reported == frames && !killed) killChild();
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    return lastReported;
}

TEST(PrefsKill, AKilledWriterLeavesASoundStoreWithWholeFramesOnly) {
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite3");
    int64_t stored = 0;
    // Killed before its first frame, then at varied depths of a run (checkpoints run every few
    // dozen commits, so some kills land in one).
    for (int frames : {0, 1, 37, 500, 1999, 4001}) {
        SCOPED_TRACE("killed after " + std::to_string(frames) + " frames");
        int64_t reported = runWriterAndKill(folder.path(), frames);
        if (!std::filesystem::exists(path)) {
            EXPECT_EQ(reported, 0);
            continue;
        }
        StoredFile file = readStoredFile(path);
        ASSERT_EQ(file.integrity, "ok");
        int64_t frame = file.rows.count("frame") ? file.intAt("frame") : 0;
        // Every frame reported as ended is stored; the one in progress may have made it too.
        EXPECT_GE(frame, std::max(reported, stored));
        EXPECT_LE(frame, std::max(reported, stored) + 1);
        if (frame > 0) {
            EXPECT_EQ(file.intAt("negated"), -frame);
            EXPECT_EQ(std::get<std::string>(file.rows["text"]), std::to_string(frame));
            for (int64_t back = frame; back > std::max<int64_t>(0, frame - 40); --back)
                EXPECT_EQ(file.intAt("slot" + std::to_string(back % 40)), back);
        }
        stored = frame;
    }
    EXPECT_GT(stored, 4000);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

}  // namespace
