#pragma once
// Who hears that an actor was put on a map cell by the place message: the
// pooled effects, which live in a library above this one, show the actor's
// fallen-angel animation at the new place. None is set until the effect
// library installs one. Main thread only.

using ActorPlacedHook = void (*)(int actorId, float x, float y, float z);

// nullptr removes it.
void SetActorPlacedHook(ActorPlacedHook hook);
// Calls the hook, when there is one, with the actor's id and new position.
void NotifyActorPlaced(int actorId, float x, float y, float z);
