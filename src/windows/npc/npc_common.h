#pragma once
// What the NPC conversation windows share: the one press guard of the
// dialogue's next button and the menu's OK, the refusal while the mail
// compose window is open, and the road of their answers to the current mode.
// Main thread only.

#include <cstdint>

class CWorld;

inline constexpr uint32_t kNpcPressGuardMs = 300;
inline constexpr int kMsgMailComposeBlocks = 2730;

// True, and the shared time taken, when no press was accepted in the last
// 300 ms (by the platform tick); false drops the press.
bool AcceptNpcPress();
// Forgets the last accepted press (a new program run; tests).
void ResetNpcPressGuard();

// While the mail compose window (264) is open the dialogue, the menu and the
// number input take no message: text 2730 goes to the chat window instead and
// the answer is true.
bool RefuseWhileComposingMail();

// A request to the current mode: the game mode's request while a map runs,
// else the running mode's message (the login mode's agreement). 0 when there
// is neither.
intptr_t SendNpcModeRequest(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0);

// Closes the open window of the id; false when none was open.
bool CloseNpcWindow(int windowId);

// The actor stands in the world (the inputs only open for, and answer, an NPC
// that is there); false without a world.
bool IsActorOnMap(const CWorld* world, int actorId);
