#pragma once
// The equipment feature windows in the running program: the window classes
// of the render-target window (293) and the equipment preview (294), and the
// session's hook that refreshes the equipment window's swap set. The
// windows library's start-up (RegisterGameWindows, InstallWindowsHosts)
// calls them; ClearEquipWindowHosts takes the hook away again.

class UIWindowMgr;

void RegisterEquipWindows(UIWindowMgr& mgr);
void InstallEquipWindowHosts();
void ClearEquipWindowHosts();
