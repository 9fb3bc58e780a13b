/*
 * Splits the work in two: ScanInterfaces fetches and frees the system's list, while ReachabilityOf
 * only walks the list it is given. The first interface that qualifies settles the answer, and a
 * failed fetch counts as not reachable.
 */
#include "platform/services/InterfaceScan.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace kb {
namespace {

bool ReachesBeyondLink(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    // In host order the top 16 bits are the first two octets: 169 is 0xA9 and 254 is 0xFE.
    return (ntohl(ipv4->sin_addr.s_addr) >> 16) != 0xA9FE;  // 169.254.0.0/16
  }
  if (address->sa_family == AF_INET6) {
    const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&ipv6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&ipv6->sin6_addr);
  }
  return false;
}

}  // namespace

NetworkReachability ReachabilityOf(const ifaddrs* interfaces) {
  constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
    // An interface may have no address at all, so the null test must come before the family is
    // read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || (i->ifa_flags & kLive) != kLive) continue;
    if (ReachesBeyondLink(i->ifa_addr)) return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

NetworkReachability ScanInterfaces() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
  const NetworkReachability answer = ReachabilityOf(interfaces);
  freeifaddrs(interfaces);
  return answer;
}

}  // namespace kb
