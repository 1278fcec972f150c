#pragma once
// One non-blocking IPv4 TCP socket at a time for the server connection.
// Every call returns at once: connect reports "in progress", readiness tests
// take a timeout of their own (0 for the game's frame), and a send to a peer
// that has gone away is an error result, never a signal.

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

using SocketHandle = int;
inline constexpr SocketHandle kInvalidSocket = -1;

// Outcome of a socket call, reduced to what the connection distinguishes.
enum class SocketStatus {
  Ok,
  WouldBlock,    // nothing can move now; try again on a later poll
  NotConnected,  // the connect is still completing
  Interrupted,   // a signal arrived; the call may be repeated
  InProgress,    // connect only: completes in the background
  Closed,        // receive only: the peer closed its side (0 bytes)
  Failed,        // anything else: the connection is broken
};

enum class Readiness { Ready, NotReady, Interrupted, Failed };

// A new IPv4 stream socket (still blocking), or kInvalidSocket.
SocketHandle CreateTcpSocket();
// Switches a socket to non-blocking mode.
bool SetSocketNonBlocking(SocketHandle socket);
void CloseSocket(SocketHandle socket);

// Dotted IPv4 text (the forms inet_aton accepts) to an address in network byte
// order; false for text that is not an address.
bool ParseIPv4(const char* text, uint32_t* addressNet);
// First IPv4 address of a host name as dotted text; false when the lookup
// fails or outbound access is blocked (platform/outbound.h). Blocks for as
// long as the system's resolver takes.
bool LookupHostIPv4(const char* name, std::string* dotted);

// Starts a connect to addressNet:port (both in network byte order). Ok when
// connected at once, InProgress while it completes, Failed otherwise (at once
// while outbound access is blocked).
SocketStatus ConnectIPv4(SocketHandle socket, uint32_t addressNet, uint16_t portNet);

// Sends up to len bytes; the count taken is stored in *sent (0 on failure).
SocketStatus SendBytes(SocketHandle socket, const void* data, size_t len, size_t* sent);
// Receives up to len bytes; the count is stored in *received (0 unless Ok).
SocketStatus ReceiveBytes(SocketHandle socket, void* data, size_t len, size_t* received);

// Readability or writability within timeoutMs (0: test and return). A hang-up
// or a pending socket error counts as ready, so the next call reports it.
Readiness WaitReadable(SocketHandle socket, int timeoutMs);
Readiness WaitWritable(SocketHandle socket, int timeoutMs);

}  // namespace plat
