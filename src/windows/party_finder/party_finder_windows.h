#pragma once
// The party finder's windows (164, 168, 169, 170, 173) and the store search
// (181) for the window manager, with their saved layouts, and the board's
// answers to the session's party-finder data (the filter test and the alarm
// of an entry announced while the board is open).

class UIWindowMgr;

void RegisterPartyFinderWindows(UIWindowMgr& mgr);
void InstallPartyFinderHosts();
void ClearPartyFinderHosts();
