/*
 * Decides reachability from one process-wide state: forced offline outranks the probe, and the
 * probe replaces the interface scan.
 */
#include "platform/network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace {
struct NetworkState {
    bool forcedOffline = false;
    std::function<bool()> probe;
};

// Built on first use, so calls made during static initialisation also find it ready.
NetworkState& State() {
    static NetworkState state;
    return state;
}

bool InterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = list; entry != nullptr && !up; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An interface can be listed without an address, hence the null check; the loop stops at
        // the first match.
        up = entry->ifa_addr != nullptr && (flags & IFF_UP) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    // getifaddrs allocates the list on success, and the caller must release it.
    freeifaddrs(list);
    return up;
}
}  // namespace

bool Network::IsReachable() {
    if (State().forcedOffline) return false;
    return State().probe ? State().probe() : InterfaceUp();
}

void Network::ForceOffline(bool offline) {
    State().forcedOffline = offline;
}

bool Network::isForcedOffline() {
    return State().forcedOffline;
}

void Network::SetProbe(std::function<bool()> probe) {
    State().probe = std::move(probe);
}
