#pragma once
// The start-up wiring: every library installs the hosts and hooks it answers
// for the libraries below it from one function of its own (InstallAppHosts,
// Install3dHosts, InstallSoundHosts, InstallUIHosts, InstallSessionHosts,
// InstallItemHosts, InstallWorldHosts, InstallWindowsHosts; the modes'
// InstallModeHosts once the window manager exists), and the program adds its
// own answers (the crash report's last position, the mouse, the opening
// movie's screen). Some hosts need an object made later in the start-up;
// those have their own step below. Clear... empties them again at the end.
#include <string>
#include <vector>

#include "platform/host_list.h"

class UIWindowMgr;

// Once at the top of start-up; ClearClientHooks at the very end.
void InstallClientHooks();
void ClearClientHooks();
// After the resource manager exists: the model resource types, the lock the
// texture manager shares and the loaders' chat lines.
void InstallResourceHooks();
// After the renderer and the texture manager exist (window manager given):
// the window framework's text engine, compositor and texture lookup.
// ClearRenderHooks takes them away again; it must run before the window
// manager is destroyed.
void InstallRenderHooks(UIWindowMgr* windowMgr);
void ClearRenderHooks();
// After the session's start-up data (its Lua state exists): the controls'
// Lua bridge (tooltips of the close and minimise buttons). ClearSessionUiHooks
// takes it away again; it must run before the session is destroyed.
void InstallSessionUiHooks();
void ClearSessionUiHooks();

// The start-up check: every host of every library with whether it is set,
// and the names of those left unset. ReportUnsetHosts keeps those names at
// three points of a run (GetReportedUnsetHosts) and logs them in a debug
// build: once start-up is complete, once the account and character servers
// let the player choose a character, and once the game mode has entered a
// map (hosts that the game mode gives its world are listed only then). Each
// point keeps its first look; the start-up look forgets the others.
enum class HostCheck { kStartUp, kLogin, kMap };
HostList ListProgramHosts();
std::vector<std::string> UnsetHostNames();
void ReportUnsetHosts(HostCheck when);
// Null when the run has not reached that point.
const std::vector<std::string>* GetReportedUnsetHosts(HostCheck when);
