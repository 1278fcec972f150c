#pragma once
// The window framework's part of the start-up wiring: it fills the hosts of
// the libraries below it that it answers (the application core's language
// objects, message texts, window questions and chat lines) and lists its own
// hosts for the start-up check.

#include "platform/host_list.h"

class UIEotLoader;
class UIWindowMgr;

// At the top of start-up (makes the engine adapters whose EOT loader the
// session's fonts need before the renderer exists); ClearUIHosts empties what
// it set and deletes the adapters (the embedded fonts go first).
void InstallUIHosts();
void ClearUIHosts();
// After the renderer and the texture manager exist: the text engine, the
// compositor and the texture lookup of the window manager. ClearUIRenderHosts
// must run before the window manager is destroyed.
void InstallUIRenderHosts(UIWindowMgr* windowMgr);
void ClearUIRenderHosts();
// The embedded-font unwrapper of the adapters; null outside InstallUIHosts ..
// ClearUIHosts.
UIEotLoader* GetUIEotLoader();

// Appends every host of the window framework with whether it is set (the
// window manager's own only while a manager exists).
void ListUIHosts(HostList& out);
