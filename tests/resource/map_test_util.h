#pragma once
// The error boxes shown since the last Clear, for the map-format tests.

#include <string>
#include <vector>

#include "res_test_util.h"

namespace restest {

class BoxLog {
 public:
  void Clear() { m_mark = m_log.Texts().size(); }
  std::vector<std::string> Texts() const {
    const std::vector<std::string> all = m_log.Texts();
    return {all.begin() + static_cast<std::ptrdiff_t>(m_mark), all.end()};
  }

 private:
  ErrorBoxLog m_log;
  size_t m_mark = 0;
};

}  // namespace restest
