#pragma once
// Reachability from a list of network interfaces: reachable by local network when an interface
// other than loopback is up and running with an IPv4 or IPv6 address that reaches beyond its
// link (a self-assigned link-local address means no network answered).
#include "platform/services/Reachability.h"

struct ifaddrs;

namespace kb {

NetworkReachability ReachabilityOf(const ifaddrs* interfaces);
// Reads the system's interfaces now (a short system call; never on the frame path).
NetworkReachability ScanInterfaces();

}  // namespace kb
