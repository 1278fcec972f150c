#include "net/packet_id_key_stream.h"

#include <new>

namespace {
// Per process: created by the start-up chain, destroyed by the teardown chain.
CPacketIdKeyStream* g_keyStream = nullptr;
CReassemblyPacketMgr* g_reassemblyMgr = nullptr;
// Process-wide setting.
PacketIdKeyStart g_keyStart = kDefaultPacketIdKeyStart;
}  // namespace

bool CPacketIdKeyStream::CreateInstance() {
  if (g_keyStream) return false;
  g_keyStream = new (std::nothrow) CPacketIdKeyStream();
  if (!g_keyStream) return false;
  if (g_keyStream->m_bValid) return true;
  delete g_keyStream;
  g_keyStream = nullptr;
  return false;
}

void CPacketIdKeyStream::DestroyInstance() {
  delete g_keyStream;
  g_keyStream = nullptr;
}

CPacketIdKeyStream* CPacketIdKeyStream::GetInstance() { return g_keyStream; }

void CPacketIdKeyStream::SetStartValues(const PacketIdKeyStart& start) { g_keyStart = start; }

PacketIdKeyStart CPacketIdKeyStream::GetStartValues() { return g_keyStart; }

int CPacketIdKeyStream::Next(int mode) {
  if (mode == 0) {
    m_state = m_state * m_multiplier + m_increment;  // modulo 2^32
    return static_cast<int>((m_state >> 16) & 0x7FFFu);
  }
  if (mode == 1) {
    m_state = g_keyStart.state;
    m_multiplier = g_keyStart.multiplier;
    m_increment = g_keyStart.increment;
  } else {
    m_state = 0;
    m_multiplier = 0;
    m_increment = 0;
  }
  return 0;
}

bool CReassemblyPacketMgr::CreateInstance() {
  if (g_reassemblyMgr) return false;
  auto* mgr = new (std::nothrow) CReassemblyPacketMgr();
  if (!mgr) return false;
  mgr->m_bValid = CPacketIdKeyStream::CreateInstance();
  if (mgr->m_bValid) {
    g_reassemblyMgr = mgr;
    return true;
  }
  // A key stream left by someone else is not ours to destroy.
  delete mgr;
  return false;
}

void CReassemblyPacketMgr::DestroyInstance() {
  if (!g_reassemblyMgr) return;
  CPacketIdKeyStream::DestroyInstance();
  delete g_reassemblyMgr;
  g_reassemblyMgr = nullptr;
}

CReassemblyPacketMgr* CReassemblyPacketMgr::GetInstance() { return g_reassemblyMgr; }
