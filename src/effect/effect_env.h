#pragma once
// What the pooled effects read of the game mode and the session: the map's
// world and camera view, the map name, the view-shake request, the
// effects-shown switch and the shared Lua state. Every accessor answers a
// harmless default outside a map (no world, no view). Wave playback goes
// through one replaceable player so that tests can record the placed sounds.
// Main thread only.

#include "3dmath/math3d.h"

class CLuaBridge;
class CView;
class CWorld;

CWorld* EffectWorld();
CView* EffectView();
// The camera's current longitude and latitude in degrees (0 and -45 without a view).
float CameraLongitude();
float CameraLatitude();
// The view's current matrix; identity without a view.
C3dMatrix EffectViewMatrix();
// The current map's file name ("prontera.rsw"); empty outside a map.
const char* EffectMapName();
// The game mode's short view shake (its request 122 with four zeros).
void SendViewShake();
// The effects-shown switch of the session (off without a session).
bool EffectsShown();
// The session's Lua state, or null.
CLuaBridge* EffectLua();

// Plays a wave at (x, y, z) relative to the listener with the effects'
// distances 250 and 40 and volume 1.0.
using EffectWavePlayer = void (*)(const char* name, float x, float y, float z);
// nullptr restores the sound manager.
void SetEffectWavePlayer(EffectWavePlayer player);
void PlayEffectWave(const char* name, float x, float y, float z);
