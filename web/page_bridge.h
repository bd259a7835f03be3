#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game_clock.h"

// The page around the program: every call the C++ side makes into the browser's JavaScript,
// and the queue of what the page has seen (keys, clicks, menu choices, dialog buttons, pads).
// Everything runs on the browser's one thread; only Wait lets the page run meanwhile.
namespace coilrun::page {

// What the page queues for the program, in the order it happened.
enum class EventType : int {
    None = 0,
    Key = 1,            // a: virtual key
    Command = 2,        // a: menu command id, b: notification
    Menu = 3,           // a: 1 when the menu closed, 0 when it opened or its selection moved
    Click = 4,          // a, b: client pixel
    Minimize = 5,       // the page was hidden
    DialogCommand = 6,  // a: control id, b: notification, for the innermost dialog
    MessageAnswer = 7,  // a: the button pressed in the innermost message box
    Pad = 8,            // a: pad slot, b: buttons (bit 0..3 left, up, right, down; bit 4
                        // Start), c: stick x and y packed as two signed 16-bit halves
    SaveReplay = 9,     // the player asks for the session so far as a replay file
    ImportScores = 10,  // the player brought in a high-score file (see ImportedFile)
    ImportWorld = 11,   // the player brought in a world file (see ImportedFile)
    ScriptLine = 12,    // a test fed one line of the script language (see FedLine)
    ShareReplay = 13,   // the player asks for a link to the session so far (see ShareReplay)
    TheatreKey = 14,    // a: what the watcher asks of the theatre (TheatreKey)
    TheatreSeek = 15,   // a: where along the timeline, in kTheatreSeekUnits of its length
    Rewind = 16,        // a: 1 as the practice's rewind key goes down, 0 as it comes up
};

// A TheatreSeek's place along the timeline comes in whole parts of this many.
inline constexpr int kTheatreSeekUnits = 1000000;

// A Pad event's buttons: bit k holds kPadArrowKeys[k], kPadStartBit the Start button.
inline constexpr std::array<int, 4> kPadArrowKeys{kVirtualKeyLeft, kVirtualKeyUp, kVirtualKeyRight,
                                                  kVirtualKeyDown};
inline constexpr int kPadStartBit = 1 << 4;

struct Event {
    EventType type = EventType::None;
    int a = 0;
    int b = 0;
    int c = 0;
};

// The next queued event, if any.
std::optional<Event> NextEvent();
// Milliseconds on a clock that never goes back.
double Now();
// Lets the page run: returns after `ms` milliseconds or as soon as an event is queued.
void Wait(double ms);
// Lets the page run for `ms` milliseconds, whatever it queues meanwhile.
void Sleep(double ms);

// The records the page's storage held when the program started.
struct StoredRecord {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
std::vector<StoredRecord> StoredRecords();
// Puts a record into the page's storage and waits until it is kept; returns why not, or
// an empty text.
std::string PersistRecord(const std::string& name, std::span<const std::uint8_t> bytes);
// The file the player brought into the page (picker or drop) for an Import event.
std::optional<StoredRecord> ImportedFile();

// The line of a ScriptLine event, and the answer to it: why it could not act, or empty.
std::string FedLine();
void FedLineDone(const std::string& problem);

// The screen: the game's 552 x 356 picture, laid out as the JSON description says.
void SetLayout(const std::string& json);
void BeginRepaint();
// The tile of `code` with its top-left pixel at (x, y).
void DrawTile(int x, int y, int code);
// The status bar's life icons and values, from StatusBarJson.
void DrawStatusBar(const std::string& pictureJson);
void DrawGrid();

// The menu bar from a JSON description (built once), and the changing state of the
// controls: checks, greys, the Pause button's caption and the cursor, also as JSON.
void BuildMenu(const std::string& json);
void SetControls(const std::string& json);

// 16-bit mono samples; the page plays them at once.
void PlaySound(const std::int16_t* samples, int count, int sampleRate);
// Opens a help page beside the game; false when it cannot be shown.
bool ShowHelp(const std::string& file);
// A problem the player should know of, shown in the page without holding up the game.
void ReportProblem(const std::string& text);
// The high-score table was replaced, as `text` tells: the page keeps the table before it
// (`previous`, its 540 bytes) and offers to bring it back.
void ScoresReplaced(const std::string& text, std::span<const std::uint8_t> previous);
// The program has ended.
void Quit(int exitCode);
// Offers `bytes` to the player as a file to download under `name`.
void Download(const std::string& name, const std::string& bytes);
// Hands the page a replay's text to make a share link of.
void ShareReplay(const std::string& text);
// The replay file the player chose to watch, if the page was started for one.
std::optional<std::string> PendingReplay();
// The game the player left off last time and chose to resume (a recording as the session's
// EventsSoFar gives it), if any.
std::optional<std::string> ResumedSession();
// Keeps the session so far for the player to resume on a later visit, should the page go.
void KeepSession(const std::string& recorded);
// Whether the player chose a practice game: it rewinds, and keeps no high score.
bool Practice();
// The page shows that a replay is playing (or has ended) and takes no input from the player.
void ReplayState(bool playing);
// The replay theatre's strip below the game, from TheatreStripJson; empty when none is shown.
void ShowTheatre(const std::string& stripJson);

// Dialogs and message boxes: the page shows them over the game, innermost last.
void OpenDialog(const std::string& templateJson);
void CloseDialog();
void SetItemText(int id, const std::string& text);
std::string ItemText(int id);
void SetFocus(int id);
void ClearList(int id);
void AddListEntry(int id, const std::string& entry);
std::optional<std::string> SelectedListEntry(int id);
bool HasListEntry(int id, const std::string& entry);
void SelectListEntry(int id, const std::string& entry);
// The box shows `buttons` (kId* values, left to right) and queues a MessageAnswer when the
// player presses one, or kIdCancel for Escape and the Close box, whatever buttons it has.
void OpenMessageBox(const std::string& text, int style, const std::vector<int>& buttons);
void CloseMessageBox();

}  // namespace coilrun::page
