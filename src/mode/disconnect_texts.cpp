#include "mode/disconnect_texts.h"

int SharedDisconnectText(int code) {
  switch (code) {
    case 1:
      return 4;
    case 2:
      return 5;
    case 3:
      return 241;
    case 4:
      return 264;
    case 5:
      return 305;
    case 9:
      return 529;
    case 10:
      return 530;
    case 110:
      return 1589;
    case 113:
      return 2021;
    default:
      return 3;
  }
}
