#pragma once
// Making and ending the program's one session (g_session) without the whole
// session header: for code that reaches the session only through the group
// headers, as the tests, benchmarks and tools do.

// Makes the session; false while one exists (CSession::CreateInstance).
bool CreateSession();
// Ends the session, if any (CSession::DestroyInstance).
void DestroySession();
