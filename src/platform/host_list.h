#pragma once
// The start-up check's view of the hosts and hooks: a lower library reaches a
// higher one only through callbacks that the running program sets at start-up,
// and a callback left empty is a feature that silently does nothing. Each
// library lists its own (ListXxxHosts, in its xxx_hosts.h) by name, with
// whether one is set; the client collects them after start-up. Not an
// operating-system interface: it sits here because every library can see it.

#include <string>
#include <vector>

struct HostState {
  std::string name;  // "Host.member", or the setter's subject for single callbacks
  bool set = false;
};
using HostList = std::vector<HostState>;
