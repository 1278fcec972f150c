#pragma once
// The one place where resource types are registered, in the fixed order
// that gives each its type index.

#include <memory>

class CRes;
class CResMgr;

// Prototypes of types whose classes live in higher libraries (the 3D
// engine's models), handed in by start-up. A null one leaves its type
// registered without a prototype: its names give null.
struct ResTypePrototypes {
  std::unique_ptr<CRes> rsm;
  std::unique_ptr<CRes> rsx;
  std::unique_ptr<CRes> gr2;
};

void RegisterResourceTypes(CResMgr& mgr, ResTypePrototypes higher = {});
