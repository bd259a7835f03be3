#pragma once

#include "board.h"
#include "dialogs/control_ids.h"
#include "dialogs/dialog_host.h"
#include "world_browser.h"

namespace coilrun {

class Window;

// LOADWORLDDLGPROC: browses the records' current folder; a folder entry is entered and
// listed, a file entry is loaded into the board and closes the dialog. OK with nothing
// selected is ignored, so no file is ever read under an empty or stale name.
class LoadWorldDialog : public DialogProcedure {
  public:
    LoadWorldDialog(Board& board, RecordStore& records, Window& window)
        : board_(board), records_(records), window_(window), browser_(records) {}

    std::string_view TemplateName() const override { return "DL_LOADWORLD"; }
    void InitDialog(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

  private:
    void ShowListing(DialogHost& host, const FileResult& problem);
    // Enters a directory entry (and lists it) or returns the choice for a file.
    BrowserChoice Resolve(DialogHost& host);

    Board& board_;
    RecordStore& records_;
    Window& window_;
    WorldBrowser browser_;
};

// SAVEWORLDDLGPROC: writes the board under the typed name. OK with an empty name is
// ignored, so no file is made without a name.
class SaveWorldDialog : public DialogProcedure {
  public:
    SaveWorldDialog(const Board& board, RecordStore& records, Window& window)
        : board_(board), records_(records), window_(window) {}

    // Whether OK tried to save and the save failed (the world then still needs saving).
    bool SaveFailed() const { return saveFailed_; }

    std::string_view TemplateName() const override { return "DL_SAVEWORLD"; }
    void InitDialog(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

  private:
    const Board& board_;
    RecordStore& records_;
    Window& window_;
    bool saveFailed_ = false;
};

}  // namespace coilrun
