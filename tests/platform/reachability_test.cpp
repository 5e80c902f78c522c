/*
 * Checks how the kind of network is worked out from a folder laid out like the one in which Linux
 * lists its interfaces. Each case builds such a folder with one subfolder per interface, holding
 * the files operstate and flags, and passes its path to reachabilityOf(). No real interface is
 * consulted, so the results do not depend on the machine.
 */
#include "engine/platform/reachability.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using engine::platform::Reachability;
using engine::platform::reachabilityOf;

struct Interface {
    const char* name;
    const char* operstate;
    const char* flags;  // as the kernel writes them: hex with 0x
};

TEST(Reachability, ComesFromTheInterfacesThatAreUp) {
    const Interface lo{"lo", "unknown", "0x9"};
    // The flags are the same as for the connected cable below, so operstate alone must decide
    // between the two.
    const Interface ethDown{"eth0", "down", "0x1003"};
    const Interface ethUp{"eth0", "up", "0x1003"};
    const Interface wlanUp{"wlan0", "up", "0x1003"};
    const Interface wwanUp{"wwan0", "up", "0x1091"};
    // Both ppp0 entries report "unknown", so here it is the flags that must tell up from down.
    const Interface pppUnknownUp{"ppp0", "unknown", "0x10d1"};
    const Interface pppUnknownDown{"ppp0", "unknown", "0x1090"};
    const Interface dormant{"wlan1", "dormant", "0x1003"};
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        Reachability expected;
    } cases[] = {
        {"nothing", {}, Reachability::None},
        {"loopback only", {lo}, Reachability::None},
        {"cable unplugged", {lo, ethDown}, Reachability::None},
        {"wifi not yet joined", {lo, dormant}, Reachability::None},
        {"cable", {lo, ethUp}, Reachability::LocalNetwork},
        {"modem", {lo, wwanUp}, Reachability::CarrierData},
        {"point-to-point link up", {pppUnknownUp}, Reachability::CarrierData},
        {"point-to-point link down", {pppUnknownDown}, Reachability::None},
        {"wifi wins over the modem", {wwanUp, wlanUp}, Reachability::LocalNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so interfaces of one case cannot show up in the next.
        TempFolder net;
        for (const Interface& i : c.interfaces) {
            std::filesystem::create_directory(net.file(i.name));
            // The stream is a temporary and closes at the end of the statement, so the text is in
            // the file before it is read.
            std::ofstream(net.file(i.name) + "/operstate") << i.operstate << "\n";
            std::ofstream(net.file(i.name) + "/flags") << i.flags << "\n";
        }
        EXPECT_EQ(reachabilityOf(net.path()), c.expected);
    }
}

TEST(Reachability, AMissingFolderMeansNone) {
    TempFolder net;
    EXPECT_EQ(reachabilityOf(net.file("no-such-folder")), Reachability::None);
}

}  // namespace
