/*
 * Asks the operating system for its description, the host name and the network state, each on a
 * fresh call with nothing cached. A failed query becomes a fallback value rather than an error.
 */
#include "game/sdk/device_info.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>

std::string OperatingSystemDescription() {
    utsname name{};
    if (uname(&name) != 0 || name.sysname[0] == '\0') {
        return "unknown";
    }
    std::string text = name.sysname;
    for (const char* part : {name.release, name.machine}) {
        if (part[0] != '\0') {
            text += ' ';
            text += part;
        }
    }
    return text;
}

std::string DeviceName() {
    std::array<char, 256> buffer{};
    // One byte is held back from the call: a truncated name may come without a terminator, and the
    // last zero of the buffer then ends it.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0) {
        return {};
    }
    return std::string(buffer.data());
}

NetworkReachability CurrentReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return NetworkReachability::NotReachable;
    }
    NetworkReachability reachability = NetworkReachability::NotReachable;
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        if (i->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
            // One match settles the answer; leaving by break rather than return still reaches
            // freeifaddrs.
            break;
        }
    }
    freeifaddrs(interfaces);
    return reachability;
}
