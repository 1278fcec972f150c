// The item announcements, the mail item answer and the package test log from
// the scripted map server: the announcement line and its top balloon (reused
// and kept another 20 s by a second announcement), names missing or longer
// than the packet, the mail slots merging an item already attached, two
// logs of one package on one day written to two files, and no more logs once
// their folder is full.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "notice_fixture.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "session/item_data.h"
#include "session/session_inventory.h"
#include "session/session_records.h"
#include "support/temp_dir.h"
#include "ui/balloon_text.h"
#include "world/mode_balloons.h"

namespace {

using namespace noticefix;

class AnnouncePackets : public NoticeTest {
 protected:
  std::vector<int> StandInIds() const override { return {kWndMailCompose}; }
  std::map<int, std::string> OwnTexts() const override {
    return {{1628, "[%s] got [%s] from [%s]"}, {1868, "[%s] got [%s]"}, {3271, "%s +%s %s"}, {3272, "%s failed +%s"}};
  }
};

Bytes Obtained(int kind, const std::string& name, const Bytes& source) {
  auto w = VarPkt(0x07FD);
  w.U8(static_cast<uint32_t>(kind)).U16(0).U8(static_cast<uint32_t>(name.size())).Text(name).Bytes(source);
  return w.Finish();
}

TEST_F(AnnouncePackets, AnnouncementsShowALineAndShareTheTopBalloon) {
  Handle(Obtained(1, "Ann", {4, 'B', 'o', 'x', '!'}));
  std::vector<Line> lines = Pending();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, 0x00FFFFu);
  EXPECT_EQ(lines[0].text.substr(0, 19), "[Ann] got [Box!] fr");
  UITransBalloonText* balloon = m_mode.Balloons().m_noticeWnd;
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(m_mode.Balloons().m_noticeTime, 100000u);
  EXPECT_EQ(balloon->m_y, 51);

  // A name length of 0 still shows the line; the second one reuses the
  // balloon and restarts its time.
  m_clock->Advance(5000);
  Handle(Obtained(2, "", {}));
  lines = Pending();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text.substr(0, 8), "[] got [");
  EXPECT_EQ(m_mode.Balloons().m_noticeWnd, balloon);
  EXPECT_EQ(m_mode.Balloons().m_noticeTime, 105000u);

  Handle(Pkt(0x0ADA).Fixed("Kim", 24).U16(0).U8(7).U8(1).Finish());
  lines = Pending();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text.substr(0, 7), "Kim +7 ");
  EXPECT_EQ(lines[0].colour, 0x62B0FFu);
  Handle(Pkt(0x0ADA).Fixed(std::string(24, 'k'), 24).U16(0).U8(7).U8(2).Finish());
  EXPECT_EQ(Pending(), (std::vector<Line>{{std::string(24, 'k') + " failed +7", 0x62B0FF, 0}}));
}

TEST_F(AnnouncePackets, NamesLongerThanThePacketAreCutToIt) {
  // The name claims 100 bytes, the source name 50: both end with the packet.
  Handle(VarPkt(0x07FD).U8(1).U16(0).U8(100).Text("Zed").Finish());
  Handle(VarPkt(0x07FD).U8(1).U16(0).U8(2).Text("Jo").U8(50).Text("Src").Finish());
  // A negative name length is no name.
  Handle(VarPkt(0x07FD).U8(2).U16(0).U8(0xF0).Text("xx").Finish());
  const std::vector<Line> lines = Pending();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text.substr(0, 16), "[Zed] got [] fro");
  EXPECT_EQ(lines[1].text.substr(0, 16), "[Jo] got [Src] f");
  EXPECT_EQ(lines[2].text.substr(0, 8), "[] got [");
}

TEST_F(AnnouncePackets, MailItemAnswersMergeSlotsAndShowTheirLine) {
  CItemData held;
  held.m_index = 9;
  held.m_count = 10;
  held.SetItemId(501);
  SessionInventory().AddInventoryItem(held, false);
  CItemData attached = held;
  attached.m_count = 2;
  SessionRecords().AddPendingItem(attached);
  StandIn* compose = Open(kWndMailCompose);

  const auto answer = [](int result, int index, int amount) {
    return Pkt(0x0A05)
        .U8(static_cast<uint32_t>(result))
        .U16(static_cast<uint32_t>(index))
        .U16(static_cast<uint32_t>(amount))
        .U16(501)
        .U8(0)
        .U8(1)
        .U8(0)
        .U8(0)
        .Zeros(8)
        .Zeros(25)
        .U16(300)
        .U8(0)
        .U32(0)
        .Finish();
  };
  Handle(answer(0, 9, 3));
  EXPECT_EQ(SessionRecords().GetPendingItem(0).m_count, 5);  // the slot of index 9 grew
  EXPECT_EQ(SessionRecords().GetPendingItem(1).m_count, 0);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(9).m_count, 7);
  EXPECT_EQ(SessionRecords().PendingItemWord(), 300);
  EXPECT_EQ(compose->Messages(), std::vector<int>{kMsgReread});

  Handle(answer(2, 9, 3));
  Handle(answer(5, 9, 3));
  EXPECT_EQ(Pending(), (std::vector<Line>{{"m2594", 0x64FFFF, 0}, {"m2629", 0x64FFFF, 0}}));
  EXPECT_EQ(SessionRecords().GetPendingItem(0).m_count, 5);
}

TEST_F(AnnouncePackets, PackageTestLogsOfOneDayGoToNumberedFiles) {
  testsupport::TempDir dir;
  const std::string oldFolder = g_programFolder;
  g_programFolder = dir.Path();
  const Bytes log = VarPkt(0x0A31).U16(0).U16(0).U16(3).U32(2).U16(0).U16(4).U32(5).Zeros(3).Finish();
  Handle(log);
  Handle(log);
  g_programFolder = oldFolder;

  const plat::LocalTime today = plat::GetLocalTime();
  std::vector<std::string> texts;
  for (const std::string suffix : {"", "_1"}) {
    std::ostringstream name;
    name << dir.Path() << "/PackageItemTest/";
    const std::string stem = "(" + std::to_string(today.year) + "_" + std::to_string(today.month) + "_" +
                             std::to_string(today.day) + ")" + suffix + ".txt";
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator(name.str()))
      if (entry.path().filename().string().ends_with(stem)) found = entry.path().string();
    ASSERT_FALSE(found.empty()) << stem;
    std::ifstream in(found);
    texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_NE(texts[0].find("============================START============================\n"), std::string::npos);
  // An item the table has no name for is written with the single-space base name.
  EXPECT_NE(texts[0].find("=\n \t\t\t2\t(3)\n \t\t\t5\t(4)\n="), std::string::npos);
  EXPECT_NE(texts[0].find("Unpacked 7 Packages\n"), std::string::npos);
}

// A link planted under a log's name (to a file, or dangling: its target not
// made yet) takes the name as a file does; the log goes under the next one.
TEST_F(AnnouncePackets, PackageTestLogsNeverWriteThroughALink) {
  testsupport::TempDir dir;
  testsupport::TempDir outside;
  std::ofstream(outside.File("precious.txt")) << "keep";
  const std::filesystem::path folder = std::filesystem::path(dir.Path()) / "PackageItemTest";
  std::filesystem::create_directory(folder);
  const plat::LocalTime today = plat::GetLocalTime();
  const std::string stem =
      " (" + std::to_string(today.year) + "_" + std::to_string(today.month) + "_" + std::to_string(today.day) + ")";
  std::filesystem::create_symlink(outside.File("made.txt"), folder / (stem + ".txt"));
  std::filesystem::create_symlink(outside.File("precious.txt"), folder / (stem + "_1.txt"));
  const std::string oldFolder = g_programFolder;
  g_programFolder = dir.Path();
  Handle(VarPkt(0x0A31).U16(0).U16(0).U16(3).U32(2).Finish());
  g_programFolder = oldFolder;
  EXPECT_FALSE(std::filesystem::exists(outside.File("made.txt")));
  std::ifstream precious(outside.File("precious.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(precious), {}), "keep");
  std::ifstream written(folder / (stem + "_2.txt"));
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(written), {}).find("Unpacked 2 Packages\n"), std::string::npos);
}

// Every log is one more file: once the folder holds 256 files or 16 MiB, no
// more are written, and the log says so once.
TEST_F(AnnouncePackets, PackageTestLogsStopWhenTheirFolderIsFull) {
  struct Case {
    const char* what;
    int smallFiles;      // files already there
    uintmax_t bigBytes;  // one more file of that size (0: none)
    size_t writtenLogs;  // of the three packets
  };
  // In this order: the log says it once for each time the folder fills.
  const Case cases[] = {{"room for one", 255, 0, 1}, {"room", 3, 0, 3}, {"too many bytes", 0, uintmax_t{16} << 20, 0}};
  const Bytes log = VarPkt(0x0A31).U16(0).U16(0).U16(3).U32(2).Finish();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const std::filesystem::path folder = std::filesystem::path(dir.Path()) / "PackageItemTest";
    std::filesystem::create_directory(folder);
    for (int i = 0; i < c.smallFiles; ++i) std::ofstream(folder / ("old" + std::to_string(i) + ".txt")) << "x";
    if (c.bigBytes) {
      std::ofstream(folder / "big.txt").put('x');
      std::filesystem::resize_file(folder / "big.txt", c.bigBytes);
    }
    const size_t before = static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    const std::string logFile = dir.File("run.log");
    ASSERT_TRUE(plat::SetLogFile(logFile));
    const std::string oldFolder = g_programFolder;
    g_programFolder = dir.Path();
    for (int i = 0; i < 3; ++i) Handle(log);
    g_programFolder = oldFolder;
    plat::SetLogFile("");

    const size_t after = static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    EXPECT_EQ(after - before, c.writtenLogs);
    std::ifstream in(logFile);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    size_t lines = 0;
    for (size_t at = text.find("no more logs are written"); at != std::string::npos;
         at = text.find("no more logs are written", at + 1))
      ++lines;
    EXPECT_EQ(lines, c.writtenLogs == 3 ? 0u : 1u) << text;
  }
}

}  // namespace
