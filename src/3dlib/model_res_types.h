#pragma once
// The prototypes of the model resource types ("rsm", "rsx", "gr2") that
// start-up hands to RegisterResourceTypes: the resource library cannot see
// the 3D engine's classes.

#include "resource/res_types.h"

ResTypePrototypes MakeModelResPrototypes();
