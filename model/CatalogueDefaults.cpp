/*
 * Supplies a new layout object's starting texts: category, manufacturer and type from the string
 * table, a fixed part number, and scale names.
 */
#include "model/CatalogueDefaults.h"

#include <array>

#include "model/Units.h"
#include "platform/base/CStringTable.h"
#include "resources/StringTable.h"

CString DefaultCategory() {
    return CStringTable::Text(IDS_MISCELLANEOUS);
}

CString DefaultManufacturer() {
    return CStringTable::Text(IDS_USER);
}

CString DefaultType() {
    return CStringTable::Text(IDS_OTHER);
}

const CString& DefaultPartNumber() {
    static const CString number("0");
    return number;
}

const CString& ScaleName(int row) {
    // Copied from ScaleTable once, on the first call; row must lie in [0, kScaleCount).
    static const std::array<CString, kScaleCount> names = [] {
        std::array<CString, kScaleCount> made;
        for (int at = 0; at < kScaleCount; ++at) made[static_cast<std::size_t>(at)] = ScaleTable[at].name;
        return made;
    }();
    return names[static_cast<std::size_t>(row)];
}
