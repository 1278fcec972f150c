#pragma once
// The window classes of the game's own windows, registered once at start-up
// after the mode library's (InstallModeHosts registers the login lists and
// the replay control).

class UIWindowMgr;

void RegisterProgramWindows(UIWindowMgr& mgr);
