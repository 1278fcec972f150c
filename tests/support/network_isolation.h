#pragma once
// Moves the calling process into a network namespace of its own, where only a
// loopback device exists and it is down: no address at all is reachable, and
// no name can be looked up. For harnesses that hand hostile bytes to code that
// connects to the addresses it is given (a map-server change carries one).

namespace testsupport {

// True once the process is cut off (also on later calls). False when the
// system refuses (it needs the right to make namespaces, as root has).
bool IsolateNetwork();

}  // namespace testsupport
