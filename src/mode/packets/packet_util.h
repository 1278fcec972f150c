#pragma once
// Small steps the packet handlers share beside those of packet_body.h: the
// record count of a variable list checked against the bytes that came, the
// window manager's message 3 that raises the chat window before a line, and
// the table of a handler class's packets.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "mode/packets/packet_body.h"
#include "mode/packets/packet_route.h"

// The ids of a packet table, in table order.
template <class T, size_t N>
std::vector<uint16_t> PacketRouteIds(const PacketRoute<T> (&routes)[N]) {
  std::vector<uint16_t> ids;
  for (const PacketRoute<T>& route : routes) ids.push_back(route.id);
  return ids;
}

// Hands the packet to the table's member for its id; false for a packet too
// short for an id or an id the table lacks.
template <class T, size_t N>
bool RoutePacket(T& handlers, const PacketRoute<T> (&routes)[N], const uint8_t* packet, size_t length) {
  if (!packet || length < 2) return false;
  const uint16_t id = static_cast<uint16_t>(packet[0] | (packet[1] << 8));
  const auto it =
      std::find_if(std::begin(routes), std::end(routes), [id](const PacketRoute<T>& r) { return r.id == id; });
  if (it == std::end(routes)) return false;
  (handlers.*(it->handler))(packet, length);
  return true;
}

// (declared length - header) / record size, a trailing part ignored; -1 when
// the packet has no length field or its declared length is shorter than the
// header or longer than the bytes that came.
int ListRecordCount(const uint8_t* packet, size_t length, size_t header, size_t recordSize);
// The window manager's message 3: the chat window comes up.
void RaiseChatWindow();
