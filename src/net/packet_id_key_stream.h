#pragma once
// The 15-bit stream XORed into every outgoing packet id. Zeroed (ids go out
// unchanged) for the account and character servers; restarted from the start
// values at every map-server connect, in step with the server's own stream.

#include <cstdint>

// The three start values shared with the map servers. A deployment whose
// servers use other values sets them with CPacketIdKeyStream::SetStartValues.
struct PacketIdKeyStart {
  uint32_t state;
  uint32_t multiplier;
  uint32_t increment;
};
inline constexpr PacketIdKeyStart kDefaultPacketIdKeyStart = {0x2C8A71E3u, 0x41C64E6Du, 0x00003039u};

class CPacketIdKeyStream {
 public:
  // Created and destroyed by CReassemblyPacketMgr at start-up and shutdown.
  static bool CreateInstance();
  static void DestroyInstance();
  // Null before start-up and after shutdown.
  static CPacketIdKeyStream* GetInstance();

  // The values that Next(1) installs; the defaults until changed. Process-wide
  // setting, kept across CreateInstance/DestroyInstance.
  static void SetStartValues(const PacketIdKeyStart& start);
  static PacketIdKeyStart GetStartValues();

  // mode 0: steps the generator and returns bits 16..30 of the new state;
  // mode 1: installs the start values; any other mode: zeroes the parameters.
  // Modes other than 0 return 0 without stepping.
  int Next(int mode);

  uint32_t GetState() const { return m_state; }

 private:
  CPacketIdKeyStream() = default;

  bool m_bValid = true;
  uint32_t m_state = 0;
  uint32_t m_multiplier = 0;
  uint32_t m_increment = 0;
};

class CReassemblyPacketMgr {
 public:
  // Creates the manager and the key stream; false when the manager exists or
  // the key stream cannot be made (nothing is then left behind).
  static bool CreateInstance();
  static void DestroyInstance();
  static CReassemblyPacketMgr* GetInstance();

 private:
  CReassemblyPacketMgr() = default;
  bool m_bValid = false;
};
