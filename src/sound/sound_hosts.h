#pragma once
// The sound library's part of the start-up wiring: the sound manager's wave
// files come from the resource manager, and the mode's music fades go to the
// sound manager. Lists its own hosts for the start-up check.

#include "platform/host_list.h"

// At the top of start-up; ClearSoundHosts empties what it set.
void InstallSoundHosts();
void ClearSoundHosts();

// Appends every host of the sound library with whether it is set.
void ListSoundHosts(HostList& out);
