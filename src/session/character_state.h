#pragma once
// The session's state of the character being played: made empty with the
// session, emptied by CSession::ResetCharacterPlayState when a character is
// chosen and when the player leaves it (back to character selection). What
// belongs to the playing character and not to the account or the map goes
// here, not in CSession.

struct CSessionCharacterState {
};
