#pragma once
// The outcome of an insert that can be refused with a reason, and of a step
// of the start-up chain: ok with "good", or not ok with the reason.

#include <string>

struct CResultMsg {
  bool m_bOk = true;
  std::string m_message = "good";
};
