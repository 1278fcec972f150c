#include "session/item_data.h"

#include <gtest/gtest.h>
