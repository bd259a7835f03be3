#pragma once

#include "high_score_table.h"
#include "shell_services.h"

namespace coilrun {

// The control ids of the dialogs, shared by their templates and their procedures; OK and
// Cancel are kIdOk and kIdCancel.

// DL_EDITSCORE and DL_HIGHSCORES.
constexpr int kNameField = 850;
constexpr int kQuoteField = 851;
constexpr int kScoreText = 852;
constexpr int kClearScoresButton = 800;
// The table's rows, best first: names 801.., scores 901.., quotes 1001...
constexpr int kFirstNameRow = 801;
constexpr int kFirstScoreRow = 901;
constexpr int kFirstQuoteRow = 1001;
constexpr int kTableRows = 10;
constexpr int kNameLimit = static_cast<int>(kHighScoreNameLength);
constexpr int kQuoteLimit = static_cast<int>(kHighScoreQuoteLength);

// DL_LOADWORLD and DL_SAVEWORLD.
constexpr int kWorldNameField = 12000;
constexpr int kWorldPathText = 12001;
constexpr int kWorldList = 12002;
constexpr int kWorldNameLimit = 79;

}  // namespace coilrun
