#pragma once
// The rows of the packet length table as text (see packet_length_rows.cpp).
extern const char kPacketLengthRows[];
