#pragma once
// What the player is told on standard error when the program ends, in one
// line: how far the run got and why it ended, for example
//   tolvaren: reached the service list; ended: no launcher token (...)
// Whoever reaches a stage the player would name, or ends the program, says
// so here; the program's entry writes the line as it returns. Main thread.

#include <string>
#include <string_view>

// The furthest stage so far, in the player's words ("the notice", "the map
// meadow.rsw"), UTF-8. A later stage replaces an earlier one.
void NoteRunReached(std::string_view stage);
// The start-up step running now: the stage until the first stage is reached.
void NoteRunStartupStep(std::string_view step);
// Why the program ends, UTF-8. The first reason given stands: the close that
// follows an error does not hide the error.
void NoteRunEnd(std::string_view reason);
bool HasRunEnd();
// "tolvaren: reached <stage>; ended: <reason>".
std::string RunReportLine();
// The same without the program's name, for the log, which adds it.
std::string RunReportText();
// Forgets the stage and the reason (a new run of the start-up routine).
void ResetRunReport();
