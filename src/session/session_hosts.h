#pragma once
// The session's part of the start-up wiring: it fills the hosts of the
// libraries below it that it answers (the controls' item records, the
// achievement table's progress, the party finder's alarm) and its own
// companions, and lists its own hosts for the start-up check.

#include "platform/host_list.h"

// At the top of start-up, before the session is made (the window framework's
// hosts first: the session's fonts take its EOT loader); ClearSessionHosts
// empties what it set.
void InstallSessionHosts();
void ClearSessionHosts();

// Appends every host of the session library with whether it is set.
void ListSessionHosts(HostList& out);
