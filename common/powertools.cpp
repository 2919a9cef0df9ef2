/*
 * Holds the one shared ptState and switches its Insert state on.
 */
#include "powertools.h"

namespace dos {

PowerToolsState ptState;

void ptInit() { ptState.insertMode = true; }

}  // namespace dos
