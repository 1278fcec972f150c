#pragma once
// A process-wide switch that keeps the process from reaching out: while it is
// on, every outbound step of the platform layer fails at once, before anything
// leaves the process. Connects (any address, loopback included), name lookups,
// HTTP requests and program launches (the browser too) are refused, each with
// one line on standard error. Off by default; the program never turns it on.
// Harnesses that hand hostile bytes to code which connects to the addresses
// it is given (a map-server change carries one) turn it on for their process.

namespace plat {

// Any thread.
void BlockOutbound(bool blocked);
bool IsOutboundBlocked();

// For the platform layer's outbound calls: false when allowed; when blocked,
// logs "<what> refused: outbound access is blocked" and returns true.
bool RefuseOutbound(const char* what);

}  // namespace plat
