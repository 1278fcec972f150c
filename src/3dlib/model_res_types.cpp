#include "3dlib/model_res_types.h"

#include "3dlib/anim_model_res.h"
#include "3dlib/granny_model_res.h"
#include "3dlib/model_res.h"

ResTypePrototypes MakeModelResPrototypes() {
  ResTypePrototypes p;
  p.rsm = std::make_unique<C3dModelRes>();
  p.rsx = std::make_unique<C3dAnimModelRes>();
  p.gr2 = std::make_unique<C3dGrannyModelRes>();
  return p;
}
