/*
 * Routes commands and window messages through a chain of static command maps: the map of the most
 * derived class first, then each map's base link until it is null. Every entry array ends with an
 * End entry. OnCmdMsg uses Matches to choose entries by id range and notification code, then
 * either reports that a handler exists, runs an update-UI handler, or runs command handlers until
 * one returns TRUE. FindMessageEntry walks the same chain for message handlers. The wait-cursor
 * calls go to the window manager's single instance.
 */
#include "platform/win/CCmdTarget.h"

#include "platform/win/CCmdUI.h"
#include "platform/win/CommandInProgress.h"
#include "platform/win/WindowManager.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const CommandMap* CCmdTarget::GetThisCommandMap() {
    // The base map holds only the End entry and has no base, so every walk stops here.
    static const CommandEntry entries[] = {{CommandEntry::End, 0, 0, 0, nullptr}};
    static const CommandMap map{nullptr, entries};
    return &map;
}

const CommandMap* CCmdTarget::GetCommandMap() const { return GetThisCommandMap(); }

namespace {
bool Matches(const CommandEntry& entry, UINT id, int code, void* extra) {
    // An entry covers firstId through lastId inclusive.
    if (id < entry.firstId || id > entry.lastId) return false;
    switch (code) {
    case CN_UPDATE_COMMAND_UI: return entry.kind == CommandEntry::UpdateUI;
    case CN_NOTIFY:
        // A notification matches only when extra is present and the code in its header equals the
        // entry's message.
        return entry.kind == CommandEntry::Notify && extra &&
               entry.message == static_cast<NotifyInfo*>(extra)->header->code;
    case CN_COMMAND:
        return entry.kind == CommandEntry::Command || entry.kind == CommandEntry::CommandEx ||
               (entry.kind == CommandEntry::Control && entry.message == 0);
    // Any other code is a control notification matched by its value, e.g. code 5 matches a Control
    // entry whose message is 5.
    default: return entry.kind == CommandEntry::Control && entry.message == static_cast<UINT>(code);
    }
}
}  // namespace

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    for (const CommandMap* map = GetCommandMap(); map; map = map->base ? map->base() : nullptr) {
        for (const CommandEntry* entry = map->entries; entry->kind != CommandEntry::End; ++entry) {
            if (!Matches(*entry, id, code, extra)) continue;
            // Asked only whether a handler exists (to enable a menu item without an update handler).
            if (handlerInfo) return TRUE;
            if (code == CN_UPDATE_COMMAND_UI) {
                auto* cmdUI = static_cast<CCmdUI*>(extra);
                // Cleared before the call so that the handler can set it to let the next target
                // update the item too; then FALSE goes back and routing goes on.
                cmdUI->m_bContinueRouting = FALSE;
                entry->call(this, id, 0, 0, extra);
                return cmdUI->m_bContinueRouting ? FALSE : TRUE;
            }
            // However the command reached its handler (a menu, a key, or a caller of this
            // routing directly), it is one command while it runs.
            const CommandInProgress command(code == CN_COMMAND ? id : 0);
            // A handler returning FALSE lets the search go on to later entries and base maps.
            if (entry->call(this, id, 0, 0, extra)) return TRUE;
        }
    }
    return FALSE;
}

const CommandEntry* CCmdTarget::FindMessageEntry(UINT message) const {
    for (const CommandMap* map = GetCommandMap(); map; map = map->base ? map->base() : nullptr)
        for (const CommandEntry* entry = map->entries; entry->kind != CommandEntry::End; ++entry)
            if (entry->kind == CommandEntry::Message && entry->message == message) return entry;
    return nullptr;
}

void CCmdTarget::BeginWaitCursor() { WindowManager::Instance().BeginWaitCursor(); }
void CCmdTarget::EndWaitCursor() { WindowManager::Instance().EndWaitCursor(); }
void CCmdTarget::RestoreWaitCursor() { WindowManager::Instance().RestoreWaitCursor(); }
