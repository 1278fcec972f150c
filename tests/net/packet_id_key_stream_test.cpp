#include "net/packet_id_key_stream.h"

#include <gtest/gtest.h>

namespace {

class KeyStream : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance()); }
  void TearDown() override {
    CReassemblyPacketMgr::DestroyInstance();
    CPacketIdKeyStream::SetStartValues(kDefaultPacketIdKeyStart);
  }
  CPacketIdKeyStream& Stream() { return *CPacketIdKeyStream::GetInstance(); }
};

int Step(uint32_t& state, const PacketIdKeyStart& start) {
  state = state * start.multiplier + start.increment;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

TEST_F(KeyStream, ZeroParametersGiveZero) {
  EXPECT_EQ(Stream().Next(0), 0);
  EXPECT_EQ(Stream().GetState(), 0u);
  Stream().Next(1);
  Stream().Next(0);
  EXPECT_NE(Stream().GetState(), 0u);
  EXPECT_EQ(Stream().Next(2), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Stream().Next(0), 0);
  EXPECT_EQ(Stream().GetState(), 0u);
}

TEST_F(KeyStream, StartValuesRestartTheSameSequence) {
  const PacketIdKeyStart start = CPacketIdKeyStream::GetStartValues();
  uint32_t state = start.state;
  int first = Step(state, start), second = Step(state, start);
  EXPECT_EQ(Stream().Next(1), 0);
  EXPECT_EQ(Stream().GetState(), start.state);  // installing does not step
  EXPECT_EQ(Stream().Next(0), first);
  EXPECT_EQ(Stream().Next(0), second);
  Stream().Next(1);
  EXPECT_EQ(Stream().Next(0), first);
  EXPECT_EQ(Stream().Next(0), second);
}

TEST_F(KeyStream, ValuesStayWithin15Bits) {
  Stream().Next(1);
  bool sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int v = Stream().Next(0);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 0x7FFF);
    sawHigh |= v > 0x4000;
  }
  EXPECT_TRUE(sawHigh);
}

TEST_F(KeyStream, StartValuesAreASetting) {
  const PacketIdKeyStart custom = {7, 3, 1};
  CPacketIdKeyStream::SetStartValues(custom);
  Stream().Next(1);
  uint32_t state = 7;
  EXPECT_EQ(Stream().Next(0), Step(state, custom));
}

TEST_F(KeyStream, SecondCreateIsRefusedAndKeepsTheObjects) {
  CPacketIdKeyStream* stream = CPacketIdKeyStream::GetInstance();
  CReassemblyPacketMgr* mgr = CReassemblyPacketMgr::GetInstance();
  Stream().Next(1);
  Stream().Next(0);
  uint32_t state = Stream().GetState();
  EXPECT_FALSE(CReassemblyPacketMgr::CreateInstance());
  EXPECT_FALSE(CPacketIdKeyStream::CreateInstance());
  EXPECT_EQ(CPacketIdKeyStream::GetInstance(), stream);
  EXPECT_EQ(CReassemblyPacketMgr::GetInstance(), mgr);
  EXPECT_EQ(Stream().GetState(), state);
}

TEST(KeyStreamLifecycle, DestroyClearsBothAndCanRepeat) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
    EXPECT_NE(CPacketIdKeyStream::GetInstance(), nullptr);
    CReassemblyPacketMgr::DestroyInstance();
    EXPECT_EQ(CPacketIdKeyStream::GetInstance(), nullptr);
    EXPECT_EQ(CReassemblyPacketMgr::GetInstance(), nullptr);
  }
  CReassemblyPacketMgr::DestroyInstance();  // harmless without a manager
}

}  // namespace
