/*
 * Points the platform's link opener at a shell script in a temporary folder, then reads back what
 * the script wrote. Each call runs as its own process, so waitForCalls polls the folder until
 * enough files are there. The opener setting is global to the process, so two of these alive at
 * once would replace each other's.
 */
#pragma once
// A link opener for tests: a script that records each call's arguments, NUL-separated, in
// calls/<its pid>; the system's opener is back when it goes.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/link_opener.h"
#include "tests/support/temp_folder.h"

class RecordingOpener {
public:
    RecordingOpener() {
        std::filesystem::create_directory(calls_);
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it can be run. The script writes to a .tmp name and renames it, so a file without
        // that ending is whole.
        std::ofstream(script_)
            << "#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/calls/$$\"\n"
               "printf '%s\\0' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
        engine::platform::setLinkOpener(script_);
    }
    ~RecordingOpener() { engine::platform::setLinkOpener("xdg-open"); }

    // The recorded calls once `count` of them have finished (each a list of arguments).
    std::vector<std::vector<std::string>> waitForCalls(size_t count) const {
        // On timeout the calls found so far are returned, so the caller must check the size.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<std::vector<std::string>> calls;
        while (std::chrono::steady_clock::now() < deadline) {
            calls.clear();
            for (const auto& entry : std::filesystem::directory_iterator(calls_))
                if (entry.path().extension() != ".tmp") calls.push_back(read(entry.path()));
            if (calls.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Sorted by arguments, as directory order is unspecified; the order of the calls is not
        // kept.
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    const TempFolder& folder() const { return folder_; }

private:
    static std::vector<std::string> read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(in, argument, '\0');)
            arguments.push_back(argument);
        return arguments;
    }

    // Declared first because the two paths below are built from it.
    TempFolder folder_;
    std::string script_ = folder_.file("opener");
    std::string calls_ = folder_.file("calls");
};
