#pragma once
// The navigation in the running program: the manager made in the start-up
// manager chain with the program's host (session, game mode, windows,
// messages, resources, replay recorder), and the navigation's answers to the
// callers below it (text and chat links, the minimap, the session's table
// loading, the game mode's map entry, walks, replays and chat commands).

#include "platform/host_list.h"

// Creates the manager with the program's host; false when one exists.
bool CreateNaviManager();
void DestroyNaviManager();

// Fills (and empties) the hosts of the lower libraries with the navigation's
// operations; each reaches the manager when it exists and does nothing before.
void InstallNaviHosts();
void ClearNaviHosts();
// Appends the navigation's hosts with whether each is set (start-up check).
void ListNaviHosts(HostList& out);
