#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/captcha_upload_schedule.h"
#include "app/feeding_schedule.h"
#include "net/tolv_connection.h"
#include "support/test_peer.h"
#include "tests/app/schedule_test_support.h"

namespace {

using testsupport::ScheduleFixture;
using testsupport::TestPeer;

class CaptchaUpload : public ::testing::Test, public ScheduleFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_peer.IsListening());
    ServerAddress addr = m_peer.Address();
    ASSERT_TRUE(Conn().Connect(&addr));
    ASSERT_TRUE(m_peer.Accept());
  }
  void TearDown() override { Conn().Disconnect(); }

  static CTolvConnection& Conn() { return *CTolvConnection::GetInstance(); }

  // Inserts the upload and runs the scheduler once a second until it is gone;
  // returns the packets the server got, in order.
  std::vector<std::vector<uint8_t>> Upload(const std::vector<uint8_t>& image, int* runs) {
    const uint8_t tag[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    Scheduler().InsertSchedule(
        std::make_unique<CCaptchaUploadSchedule>(Now(), tag, static_cast<int>(image.size()), image.data()));
    *runs = 0;
    while (Scheduler().GetCount() > 0 && *runs < 100) {
      RunEachSecond(1);
      ++*runs;
    }
    std::vector<std::vector<uint8_t>> packets;
    const size_t expected = (image.size() + 1023) / 1024;
    m_peer.PumpUntil([&] { return m_peer.Received().size() >= expected; }, [] { Conn().Poll(); }, 3000);
    for (const auto& p : m_peer.Received()) packets.push_back(p.bytes);
    return packets;
  }

  TestPeer m_peer;
};

std::vector<uint8_t> Image(size_t size) {
  std::vector<uint8_t> image(size);
  for (size_t i = 0; i < size; ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
  return image;
}

TEST_F(CaptchaUpload, SendsOnePiecePerRunWithTheTagAndExactBytes) {
  struct Case {
    size_t size;
    std::vector<int> pieces;
  };
  const Case cases[] = {{2500, {1024, 1024, 452}}, {1024, {1024}}, {1, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const size_t before = m_peer.Received().size();
    const std::vector<uint8_t> image = Image(c.size);
    int runs = 0;
    auto packets = Upload(image, &runs);
    packets.erase(packets.begin(), packets.begin() + static_cast<ptrdiff_t>(before));
    ASSERT_EQ(packets.size(), c.pieces.size());
    size_t offset = 0;
    for (size_t i = 0; i < packets.size(); ++i) {
      const auto& p = packets[i];
      const size_t length = 8 + static_cast<size_t>(c.pieces[i]);
      ASSERT_EQ(p.size(), length);
      EXPECT_EQ(p[0], 0x54);
      EXPECT_EQ(p[1], 0x0A);
      EXPECT_EQ(p[2] | p[3] << 8, static_cast<int>(length));
      EXPECT_EQ(std::vector<uint8_t>(p.begin() + 4, p.begin() + 8), (std::vector<uint8_t>{0xDE, 0xAD, 0xBE, 0xEF}));
      EXPECT_TRUE(std::equal(p.begin() + 8, p.end(), image.begin() + static_cast<ptrdiff_t>(offset)));
      offset += static_cast<size_t>(c.pieces[i]);
    }
    // First due after one whole second, then one piece per run, then removed
    // by the run after the last piece.
    EXPECT_EQ(runs, 2 + static_cast<int>(c.pieces.size()));
  }
}

TEST_F(CaptchaUpload, EmptyImageSendsNothingAndEnds) {
  int runs = 0;
  auto packets = Upload({}, &runs);
  EXPECT_TRUE(packets.empty());
  EXPECT_EQ(runs, 3);  // due at the second run, fires and stops; removed at the third
  CCaptchaUploadSchedule nullImage(Now(), nullptr, 100, nullptr);
  EXPECT_EQ(nullImage.GetTotalSize(), 0);
}

// --- Feeding ---

class Feeding : public ::testing::Test, public ScheduleFixture {
 protected:
  // Fires the schedule once inside the game mode.
  template <class Schedule>
  void FireOnce() {
    InGameMode([&] {
      Scheduler().InsertSchedule(std::make_unique<Schedule>(Now(), 60, 1));
      RunEachSecond(61);
    });
  }
};

TEST_F(Feeding, HomunculusIsFedBelowHunger30) {
  struct Case {
    int id;
    bool autoFeed;
    int hunger;
    bool fed;
  };
  const Case cases[] = {{7, true, 29, true}, {7, true, 30, false}, {7, false, 0, false}, {0, true, 0, false}};
  for (const Case& c : cases) {
    log = {};
    feeding = {};
    feeding.homunId = c.id;
    feeding.homunAutoFeed = c.autoFeed;
    feeding.homunHunger = c.hunger;
    FireOnce<CHomunSelfFeedingSchedule>();
    EXPECT_EQ(log.requests.size(), c.fed ? 1u : 0u) << c.hunger;
    if (c.fed) {
      EXPECT_EQ(log.requests[0], std::make_pair(185, intptr_t{1}));
    }
    EXPECT_TRUE(log.chat.empty());
    Scheduler().Clear();
  }
}

TEST_F(Feeding, PetIsFedBelowHunger25) {
  struct Case {
    int id;
    bool autoFeed;
    int hunger;
    bool fed;
  };
  const Case cases[] = {
      {3, true, 24, true}, {3, true, 25, false}, {0, true, 0, true}, {-1, true, 0, false}, {3, false, 0, false}};
  for (const Case& c : cases) {
    log = {};
    feeding = {};
    feeding.petId = c.id;
    feeding.petAutoFeed = c.autoFeed;
    feeding.petHunger = c.hunger;
    FireOnce<CPetAutoFeedingSchedule>();
    EXPECT_EQ(log.requests.size(), c.fed ? 1u : 0u) << c.id << " " << c.hunger;
    if (c.fed) {
      EXPECT_EQ(log.requests[0], std::make_pair(150, intptr_t{1}));
    }
    Scheduler().Clear();
  }
}

TEST_F(Feeding, OpenMailWindowWarnsInRedInsteadOfFeeding) {
  openWindow = 264;
  feeding.petId = 3;
  feeding.petAutoFeed = true;
  feeding.petHunger = 10;
  feeding.homunId = 9;
  feeding.homunAutoFeed = true;
  feeding.homunHunger = 10;
  FireOnce<CPetAutoFeedingSchedule>();
  Scheduler().Clear();
  FireOnce<CHomunSelfFeedingSchedule>();
  EXPECT_TRUE(log.requests.empty());
  ASSERT_EQ(log.chat.size(), 2u);
  EXPECT_EQ(log.chat[0].text, "msg 2985");
  EXPECT_EQ(log.chat[1].text, "msg 3280");
  EXPECT_EQ(log.chat[0].colour, 0x0000FFu);
}

TEST_F(Feeding, RepeatsEveryIntervalWhileNotHeld) {
  feeding.homunId = 1;
  feeding.homunAutoFeed = true;
  InGameMode([&] {
    CSchedule* s = Scheduler().InsertSchedule(std::make_unique<CHomunSelfFeedingSchedule>(Now(), 60, 0));
    RunEachSecond(61 * 3);  // kind 0 still repeats: the task moves its own last time
    EXPECT_EQ(log.requests.size(), 3u);
    s->SetHold(true);
    RunEachSecond(200);
    EXPECT_EQ(log.requests.size(), 3u);
    s->SetHold(false);
    RunEachSecond(1);
    EXPECT_EQ(log.requests.size(), 4u);
  });
}

TEST_F(Feeding, WithoutASessionNothingHappens) {
  SetScheduleHost({});
  FireOnce<CPetAutoFeedingSchedule>();
  FireOnce<CHomunSelfFeedingSchedule>();
  EXPECT_TRUE(log.requests.empty());
  EXPECT_TRUE(log.chat.empty());
}

}  // namespace
