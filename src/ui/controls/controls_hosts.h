#pragma once
// The hosts the controls leave for the libraries above them (the session's
// item records, the windows, the actors); the session and the windows fill
// them at start-up.

#include "platform/host_list.h"

// Appends every one of them with whether it is set.
void ListControlsHosts(HostList& out);
