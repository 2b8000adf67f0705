/*
 * Keeps one stack of the command ids now running, pushed by the constructor and popped by the
 * destructor, so objects must nest. Current reports the innermost id; Outermost numbers each
 * outermost command.
 */
#include "platform/win/CommandInProgress.h"

#include <vector>

namespace {
// Ids below this, and 0, are not recorded.
constexpr UINT kFirstCommandId = 0x8000;

std::vector<UINT>& Commands() {
    static std::vector<UINT> commands;
    return commands;
}

unsigned long& OutermostCount() {
    static unsigned long count = 0;
    return count;
}
}  // namespace

CommandInProgress::CommandInProgress(UINT id) : m_marked(id >= kFirstCommandId) {
    if (!m_marked)
        return;
    // The count advances only on an empty stack: the first command gets 1, a command run inside it
    // also sees 1, and the next separate one sees 2.
    if (Commands().empty())
        ++OutermostCount();
    Commands().push_back(id);
}

CommandInProgress::~CommandInProgress() {
    if (m_marked)
        Commands().pop_back();
}

UINT CommandInProgress::Current() {
    return Commands().empty() ? 0 : Commands().back();
}

unsigned long CommandInProgress::Outermost() {
    return Commands().empty() ? 0 : OutermostCount();
}
