#pragma once
// The application core's part of the start-up wiring: it fills the hosts of
// the libraries below it that it answers (the file layer's, the resource
// loaders' and the network's error boxes, the loaders' chat lines, the mode's
// per-user configuration, the client information's resource query) and lists
// its own hosts for the start-up check.

#include "platform/host_list.h"

class CResMgr;

// The service type 11 region's own homepage, opened when its client quits; a
// setting, not a secret.
inline constexpr const char* kRegionalHomepageUrl = "https://in.tolvaren.example/";

// At the top of start-up; ClearAppHosts empties what it set.
void InstallAppHosts();
void ClearAppHosts();
// Once the resource manager exists: its loader lines go to the chat, and
// the client information asks it which loading pictures exist.
void InstallAppResourceHosts(CResMgr& mgr);

// Appends every host of the application core with whether it is set.
void ListAppHosts(HostList& out);
