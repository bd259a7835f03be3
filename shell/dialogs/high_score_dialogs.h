#pragma once

#include <cstdint>

#include "dialogs/control_ids.h"
#include "dialogs/dialog_host.h"
#include "high_score_table.h"
#include "high_score_texts.h"

namespace coilrun {

class Window;

// GETSCOREDLGPROC: shows the score, and on OK hands the typed name and quote to `entered`.
// Left only through OK.
class EditScoreDialog : public DialogProcedure {
  public:
    EditScoreDialog(std::int16_t score, HighScoreTexts& entered)
        : score_(score), entered_(entered) {}

    std::string_view TemplateName() const override { return "DL_EDITSCORE"; }
    void InitDialog(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

  private:
    std::int16_t score_;
    HighScoreTexts& entered_;
};

// HIGHSCORESDLGPROC: the ten rows, highest on top, and Clear Scores after a question.
class HighScoresDialog : public DialogProcedure {
  public:
    HighScoresDialog(HighScoreStore& store, Window& window) : store_(store), window_(window) {}

    std::string_view TemplateName() const override { return "DL_HIGHSCORES"; }
    void InitDialog(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

  private:
    HighScoreStore& store_;
    Window& window_;
};

}  // namespace coilrun
