#pragma once

class CTool;

// Marks an operation of the engine as one command while it lives: the steps it pushes become
// one undo group, or join the group of the command it runs inside.
class CUndoCommand {
  public:
    explicit CUndoCommand(CTool& tool);
    ~CUndoCommand();
    CUndoCommand(const CUndoCommand&) = delete;
    CUndoCommand& operator=(const CUndoCommand&) = delete;

  private:
    CTool& m_tool;
};
