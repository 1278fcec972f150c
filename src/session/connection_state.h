#pragma once
// The session's state of one connection to the game's servers: made empty
// with the session, emptied by CSession::ResetConnectionState when a new
// connection starts (the login mode's first connect, a change of server)
// and when the client disconnects. Packet handlers that learn something that
// holds only while connected keep it here, not in CSession.

struct CSessionConnectionState {
};
