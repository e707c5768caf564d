#pragma once
// What the bridge and the analytics read about the device itself.

#include <string>

// The operating system as one line ("Linux 6.1.0-18-amd64 x86_64"); "unknown" when the system
// does not say.
std::string OperatingSystemDescription();

// The device's name (the host name on a desktop); empty when the system does not say.
std::string DeviceName();

// How the device reaches the network.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// A desktop has no carrier network: any running interface other than loopback that has an address
// counts as a local network.
NetworkReachability CurrentReachability();
