#include "mode/login_types.h"

int GetClientType(int serviceType, int serverType) {
  struct Row {
    int testServer, pkServer, other;
  };
  static constexpr Row kRows[20] = {
      {2, 0, 0},    {14, 0, 1},   {9, 28, 3},  {4, 0, 4},   {5, 0, 5},   {7, 29, 7},  {13, 34, 12},
      {18, 27, 15}, {16, 0, 16},  {17, 0, 17}, {20, 0, 20}, {21, 0, 21}, {22, 0, 22}, {23, 0, 23},
      {25, 0, 25},  {33, 32, 26}, {2, 0, 0},   {2, 0, 30},  {2, 0, 31},  {35, 0, 35},
  };
  if (serviceType < 0 || serviceType >= 20) return 0;
  const Row& row = kRows[serviceType];
  if (serverType == 1) return row.testServer;
  if (serverType == 5) return row.pkServer;
  return row.other;
}
