#pragma once

#include <functional>

// Whether the device can reach a network: the check the video offers make before granting a
// boost. It reads the interfaces only; it sends nothing.
namespace Network {
// True when some interface other than loopback is up and has an address, unless forced
// offline.
bool IsReachable();
// --offline and the settings file: the game then behaves as a device without a connection.
void ForceOffline(bool offline);
bool isForcedOffline();
// Replaces the interface check (null restores it); lets tests play a connected device.
void SetProbe(std::function<bool()> probe);
}  // namespace Network
