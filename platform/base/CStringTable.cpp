#include "platform/base/CStringTable.h"

#include <unordered_map>

namespace {

// Each text also as a string, which every string asked for it shares: layout objects take
// their catalogue texts from here by the hundred thousand.
struct Row {
    const char* text;
    CString shared;
};

std::unordered_map<UINT, Row>& Table() {
    static std::unordered_map<UINT, Row> table;
    return table;
}

}  // namespace

void CStringTable::Register(std::span<const Entry> entries) {
    for (const Entry& entry : entries) {
        Table()[entry.id] = Row{entry.text, CString(entry.text)};
    }
}

const char* CStringTable::Find(UINT id) {
    auto found = Table().find(id);
    return found == Table().end() ? nullptr : found->second.text;
}

CString CStringTable::Text(UINT id) {
    auto found = Table().find(id);
    return found == Table().end() ? CString() : found->second.shared;
}
