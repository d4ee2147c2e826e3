#pragma once

class QWidget;

// Until `window` has painted for the first time, maps each backing store that a resize gives
// it into memory with one call, instead of letting the first paint take a page fault for every
// page of it. Page faults are dear in virtual machines: for a maximised window, one call saves
// about a tenth of the program's start-up there.
void PrefaultBackingStoreUntilFirstPaint(QWidget& window);
