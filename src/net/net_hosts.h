#pragma once
// The hosts the network library leaves for the libraries above it (error
// boxes, what a replay recording starts from).

#include "platform/host_list.h"

// Appends every one of them with whether it is set (the replay manager's host
// only while a manager exists).
void ListNetHosts(HostList& out);
