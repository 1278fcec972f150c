#pragma once
// The effect library's hooks into the libraries below it, installed by the
// client's start-up: the effect router the world objects reach the effects
// through, the renderer's deletion of ended effects after each drawn frame,
// and the Lua functions that write the map's effect-tool data.
// ClearEffectHosts takes them away again.

void InstallEffectHosts();
void ClearEffectHosts();
