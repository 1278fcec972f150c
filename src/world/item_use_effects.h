#pragma once
// The look and sound of using an item: a fixed table from item ids to a wave
// file and an effect played on the actor who used it (the item-use reply).
// Main thread only.

class CWorld;

// The wave and effect of the item used by the actor of that id (the player
// when it is the account's id), on the world's actor; nothing for an actor
// not in the world or an item without a row. The job-change text item also
// tells the player its line in the chat window.
void PlayItemUseEffect(CWorld* world, int itemId, int actorId);
