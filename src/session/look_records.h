#pragma once
// The transparency pulse of an item that is drawn see-through: the alpha
// moves from m_from to m_to and back once per m_period milliseconds.

#include <cstdint>

struct CTransparentItemInfo {
  int32_t m_from = 0;
  int32_t m_to = 0;
  int32_t m_period = 0;
};
