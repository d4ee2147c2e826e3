#pragma once

#include "lens/DeflectionTable.h"
#include "lens/LensOffsets.h"
#include "lens/ModelConstants.h"

namespace lens {

// The lens state that lasts from window creation until the program ends.
struct LensModel {
    ModelConstants constants;
    DeflectionTable deflectionTable;
    LensOffsets offsets;
};

}  // namespace lens
