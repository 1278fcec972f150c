#pragma once
// The small session and player packets (small_packets.cpp).

class GamePacketTable;

void RegisterSmallPackets(GamePacketTable& table);
