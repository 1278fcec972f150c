#pragma once
// Who hears that a player character dashes to a map cell (the dash message):
// the pooled effects, which live in a library above this one, show the
// actor's fallen-angel animation at the cell it dashes to. None is set until
// the effect library installs one. Main thread only.

using ActorPlacedHook = void (*)(int actorId, float x, float y, float z);

// nullptr removes it.
void SetActorPlacedHook(ActorPlacedHook hook);
bool HasActorPlacedHook();
// Calls the hook, when there is one, with the actor's id and the position
// to show the animation at.
void NotifyActorPlaced(int actorId, float x, float y, float z);
