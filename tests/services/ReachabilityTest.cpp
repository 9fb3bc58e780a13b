/*
 * Checks how a list of network interfaces is judged reachable or not, and how a forced value
 * replaces that judgement. Interfaces builds such a list in memory, so the table cases don't
 * depend on the machine's network. Only the last check scans the real interfaces.
 */
#include "platform/services/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/services/InterfaceScan.h"

namespace {

using kb::NetworkReachability;

// Builds the linked list getifaddrs would return.
class Interfaces {
 public:
  // The address text chooses the entry's kind: null leaves it without an address, "packet" makes a
  // link layer entry, and other text is tried as IPv4 and then as IPv6. The name is stored as a
  // pointer, not copied, so it must outlive the list; string literals do.
  Interfaces& Add(const char* name, unsigned flags, const char* address) {
    sockaddr_storage& storage = addresses_.emplace_back();
    sockaddr* sa = reinterpret_cast<sockaddr*>(&storage);
    if (!address) {
      sa = nullptr;
    } else if (std::string_view(address) == "packet") {
      storage.ss_family = AF_PACKET;
    } else if (inet_pton(AF_INET, address, &reinterpret_cast<sockaddr_in*>(sa)->sin_addr) == 1) {
      storage.ss_family = AF_INET;
    } else {
      EXPECT_EQ(inet_pton(AF_INET6, address, &reinterpret_cast<sockaddr_in6*>(sa)->sin6_addr), 1) << address;
      storage.ss_family = AF_INET6;
    }
    // The new entry starts zeroed, so its ifa_next is null and it ends the list until another one
    // is added.
    ifaddrs& entry = entries_.emplace_back();
    entry.ifa_name = const_cast<char*>(name);
    entry.ifa_flags = flags;
    entry.ifa_addr = sa;
    // Hooks the new entry onto the one before it; the first entry has none.
    if (entries_.size() > 1) entries_[entries_.size() - 2].ifa_next = &entry;
    return *this;
  }
  const ifaddrs* list() const { return entries_.empty() ? nullptr : &entries_.front(); }

 private:
  std::deque<ifaddrs> entries_;  // a deque keeps the links valid as it grows
  // Each ifa_addr points in here, so these elements must not move either.
  std::deque<sockaddr_storage> addresses_;
};

// IFF_UP says the interface is switched on, IFF_RUNNING that it is operational; the unplugged
// cable case has the first without the second.
constexpr unsigned kLive = IFF_UP | IFF_RUNNING;
constexpr unsigned kLoopback = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;

TEST(Reachability, FromInterfaces) {
  // Add returns an lvalue reference, so the std::move calls are needed: a copied deque would still
  // hold links into the destroyed temporary. Moving a deque hands over its elements in place,
  // which keeps the links valid.
  const struct {
    const char* name;
    Interfaces interfaces;
    NetworkReachability expected;
  } cases[] = {
      {"none", Interfaces(), NetworkReachability::NotReachable},
      {"loopback only",
       std::move(Interfaces().Add("lo", kLoopback, "127.0.0.1").Add("lo", kLoopback, "::1")),
       NetworkReachability::NotReachable},
      {"wired IPv4",
       std::move(Interfaces().Add("lo", kLoopback, "127.0.0.1").Add("eth0", kLive, "192.168.1.20")),
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"IPv6 only", std::move(Interfaces().Add("wlan0", kLive, "2001:db8::5")),
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"cable out (up, not running)", std::move(Interfaces().Add("eth0", IFF_UP, "192.168.1.20")),
       NetworkReachability::NotReachable},
      {"switched off", std::move(Interfaces().Add("eth0", 0, "192.168.1.20")), NetworkReachability::NotReachable},
      {"link layer entry and no address",
       std::move(Interfaces().Add("eth0", kLive, "packet").Add("tun0", kLive, nullptr)),
       NetworkReachability::NotReachable},
      {"self-assigned addresses only",
       std::move(Interfaces().Add("eth0", kLive, "169.254.3.4").Add("eth0", kLive, "fe80::1")),
       NetworkReachability::NotReachable},
  };
  for (const auto& c : cases) EXPECT_EQ(kb::ReachabilityOf(c.interfaces.list()), c.expected) << c.name;
}

TEST(Reachability, OverrideTakesEffectAtOnceAndCanBeLifted) {
  kb::Reachability::SetOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(kb::Reachability::Current(), NetworkReachability::NotReachable);
  EXPECT_FALSE(kb::Reachability::IsReachable());
  kb::Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(kb::Reachability::IsReachable());

  kb::Reachability::SetOverride(std::nullopt);
  // The machine's own network state is unknown, so the expected value is a fresh scan, not a
  // constant.
  EXPECT_EQ(kb::Reachability::Current(), kb::ScanInterfaces());
}

}  // namespace
