/*
 * Opens an undo command on the tool while this object lives.
 */
#include "model/CUndoCommand.h"

#include "model/CTool.h"

CUndoCommand::CUndoCommand(CTool& tool) : m_tool(tool) {
    m_tool.BeginUndoCommand();
}

CUndoCommand::~CUndoCommand() {
    m_tool.EndUndoCommand();
}
