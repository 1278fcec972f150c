#include "app/run_report.h"

#include <gtest/gtest.h>

namespace {

TEST(RunReport, SaysTheFurthestStageAndTheFirstReason) {
  ResetRunReport();
  EXPECT_EQ(RunReportLine(), "tolvaren: reached nothing; ended: the program returned");
  // Until a stage is reached, the start-up step running is the stage.
  NoteRunStartupStep("CSoundMgr::CreateInstance");
  NoteRunEnd("Audio System Init Failed");
  NoteRunEnd("the window was closed");  // what follows an error does not hide it
  EXPECT_TRUE(HasRunEnd());
  EXPECT_EQ(RunReportLine(),
            "tolvaren: reached the start-up step CSoundMgr::CreateInstance; ended: Audio System Init Failed");
  NoteRunReached("the notice");
  NoteRunReached("the service list");
  NoteRunStartupStep("UIWindowMgr::SaveUIRectInfo");  // a shutdown step after a stage changes nothing
  EXPECT_EQ(RunReportLine(), "tolvaren: reached the service list; ended: Audio System Init Failed");
  ResetRunReport();
  EXPECT_FALSE(HasRunEnd());
  EXPECT_EQ(RunReportLine(), "tolvaren: reached nothing; ended: the program returned");
}

}  // namespace
