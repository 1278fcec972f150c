#pragma once
// Making and ending the program's one session (g_session) without the whole
// session header: for code that reaches the session only through the group
// headers, as the tests, benchmarks and tools do.

// Makes the session; false while one exists (CSession::CreateInstance).
bool CreateSession();
// Ends the session, if any (CSession::DestroyInstance).
void DestroySession();

class CSession;
// The live session. Reaching it (or any of its groups' accessors) before
// start-up made it or after its end is a programmer's mistake, stopped by an
// assertion.
CSession& Session();
// Whether the session exists: only for code that may legally run without
// one, as the crash report does.
bool SessionLive();
