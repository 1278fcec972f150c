#pragma once
// The game mode's seams in the running program: what it needs from the
// program (GameModeHost: message pump, input, foreground), and what the
// libraries below it ask of the running mode (the Lua scripts' and the
// session's requests go to the current mode). Called by the client's start-up
// once; ClearGameModeHosts empties them again.

struct GameModeHost;

void InstallGameModeHosts(const GameModeHost& host);
void ClearGameModeHosts();
