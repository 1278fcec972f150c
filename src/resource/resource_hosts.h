#pragma once
// The hosts and hooks the resource library leaves for the libraries above it
// (error boxes, the chat, textures); the application core and the 3D engine
// fill them at start-up.

#include "platform/host_list.h"

// Appends every one of them with whether it is set (the resource manager's
// chat sink only while a manager exists).
void ListResourceHosts(HostList& out);
