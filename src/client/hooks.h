#pragma once
// Fills, in one place, every host interface and callback that the lower
// libraries leave for the program (error boxes, the window manager, the
// session's start-up steps, the 3D engine, sound, resources, schedules,
// languages, network errors). Called once at the top of start-up;
// ClearClientHooks empties them again at the end.
void InstallClientHooks();
void ClearClientHooks();
// After the resource manager exists: its resource types and chat sink.
void InstallResourceHooks();
// After the renderer and the texture manager exist (window manager given):
// the window framework's text engine, compositor and texture lookup, and the
// mode's drawing host. ClearRenderHooks takes them away again; it must run
// before the window manager is destroyed.
class UIWindowMgr;
void InstallRenderHooks(UIWindowMgr* windowMgr);
void ClearRenderHooks();
// After the session's start-up data (its Lua state exists): the controls'
// Lua bridge (tooltips of the close and minimise buttons). ClearSessionUiHooks
// takes it away again; it must run before the session is destroyed.
void InstallSessionUiHooks();
void ClearSessionUiHooks();
