#pragma once
// The feature windows' part of the start-up wiring: the hosts of the
// libraries below them that the windows and their data managers answer.

// At the top of start-up; ClearWindowsHosts empties what it set.
void InstallWindowsHosts();
void ClearWindowsHosts();
