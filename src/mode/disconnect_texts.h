#pragma once
// The message texts of a server's disconnection code. The account server's
// notice and the map server's notice word most codes alike; each screen
// words a few of its own (the account server's sign-up question, the map
// server's service-dependent code 15) and handles those before asking here.

// The text id both screens show for a disconnection code; 3 (the plain
// "disconnected" text) for a code neither words apart.
int SharedDisconnectText(int code);
