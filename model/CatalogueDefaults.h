#pragma once

#include "platform/base/CString.h"

// The catalogue texts a new layout object starts with.
CString DefaultCategory();
CString DefaultManufacturer();
CString DefaultType();

// The texts below are made once, and every object given one shares it.
const CString& DefaultPartNumber();
// The name of a row of the scale table; a new layout object takes the default row's when no
// document names one.
const CString& ScaleName(int row);

// The Caps Lock entry of a keyboard state; its low bit is the lock.
inline constexpr int kCapsLockKey = 20;
