#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

// The layout file the program saves, rewritten as a file of an older version holds it: each
// field a version lacks left out, the outline points of older point arrays as the reader of
// that version adds them back, so that the version's reader gets the layout as saved wherever
// that version can hold it.
std::vector<BYTE> LayoutInVersion(const std::vector<BYTE>& saved, int version);
