#pragma once

#include <cstdint>

#include "dialog_host.h"
#include "high_score_table.h"
#include "high_score_texts.h"

namespace coilrun {

class Window;

// Control ids of the two high-score dialogs.
constexpr int kNameField = 850;
constexpr int kQuoteField = 851;
constexpr int kScoreText = 852;
constexpr int kClearScoresButton = 800;
constexpr int kFirstNameRow = 801;
constexpr int kFirstScoreRow = 901;
constexpr int kFirstQuoteRow = 1001;
constexpr int kNameLimit = static_cast<int>(kHighScoreNameLength);
constexpr int kQuoteLimit = static_cast<int>(kHighScoreQuoteLength);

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
