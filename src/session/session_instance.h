#pragma once
// Making and ending the program's one session (g_session) without the whole
// session header: for code that reaches the session only through the group
// headers, as the tests, benchmarks and tools do.

// Makes the session; false while one exists (CSession::CreateInstance).
bool CreateSession();
// Ends the session, if any (CSession::DestroyInstance).
void DestroySession();

class CSession;
// The live session. Reaching it before start-up made it or after its end is
// a programmer's mistake, stopped by an assertion; code that may legally run
// without one (the login screen's tools, shutdown) tests g_session.
CSession& Session();
