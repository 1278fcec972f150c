#pragma once
// The 3D engine's part of the start-up wiring: it fills the hosts of the
// libraries below it that it answers (the resource loaders' textures, the
// mode's drawing helpers, its own picture loading) and lists its own hosts
// for the start-up check.

#include "platform/host_list.h"

class CResMgr;

// At the top of start-up; Clear3dHosts empties what it set.
void Install3dHosts();
void Clear3dHosts();
// Once the resource manager exists: the model resource types, and its lock
// for the texture manager.
void Install3dResourceHosts(CResMgr& mgr);

// Appends every host of the 3D engine with whether it is set.
void List3dHosts(HostList& out);
