#pragma once
// The feature windows' part of start-up: the window classes of the system
// boxes of the login road (6, 20) and the character select and make windows
// (277, 278), the window manager's modal message box, made from the generic
// box (UINormalMB), and the window snapping group (g_snapMgr). Called once by
// the program's start-up after the window manager exists.

class UIWindowMgr;

void RegisterFeatureWindows(UIWindowMgr& mgr);
