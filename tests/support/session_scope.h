#pragma once
// The program's session for the lifetime of a test object: made before any
// member declared after it (an actor or effect built as a fixture member
// reaches the session in its constructor) and ended after them.

#include <gtest/gtest.h>

#include "session/session_instance.h"

namespace testsupport {

class SessionScope {
 public:
  SessionScope() { EXPECT_TRUE(CreateSession()) << "a session was left over by an earlier test"; }
  ~SessionScope() { DestroySession(); }
  SessionScope(const SessionScope&) = delete;
  SessionScope& operator=(const SessionScope&) = delete;
};

}  // namespace testsupport
