/*
 * Joins the C++ program to the page's JavaScript in two layers. The EM_JS functions hold
 * JavaScript that reads and writes the program's memory through the heap views, and the wrappers
 * in coilrun::page turn strings, spans and optionals into the pointers and numbers those take.
 * Text going out is a NUL-terminated pointer, structured data is JSON text, and text coming back
 * is a malloc'ed copy that TakeString frees. Waiting, sleeping and persisting a record suspend the
 * caller until a promise settles; the other calls return at once.
 */
#include "page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

// The page's side lives in page/*.js under the global `Coilrun`.

// clang-format off
EM_JS(int, page_next_event, (int* fields), {
    const event = Coilrun.events.shift();
    if (!event) return 0;
    HEAP32[(fields >> 2) + 0] = event[1] | 0;
    HEAP32[(fields >> 2) + 1] = event[2] | 0;
    HEAP32[(fields >> 2) + 2] = event[3] | 0;
    return event[0];
});
EM_JS(double, page_now, (), { return performance.now(); });
// The program is suspended here while the browser runs its own handlers, which is what lets new
// events arrive.
EM_ASYNC_JS(void, page_wait, (double ms), { await Coilrun.waitForEvent(ms); });
EM_ASYNC_JS(void, page_sleep, (double ms), { await new Promise(done => setTimeout(done, ms)); });

// Each restored entry is a pair, name at [0] and bytes at [1]; the index k stays valid until
// page_stored_records_taken empties the list.
EM_JS(int, page_stored_record_count, (), { return Coilrun.storage.restored.length; });
EM_JS(char*, page_stored_record_name, (int k), {
    const name = Coilrun.storage.restored[k][0];
    const size = lengthBytesUTF8(name) + 1;
    const copy = _malloc(size);
    stringToUTF8(name, copy, size);
    return copy;
});
EM_JS(int, page_stored_record_size, (int k), { return Coilrun.storage.restored[k][1].length; });
EM_JS(void, page_stored_record_copy, (int k, std::uint8_t* to), {
    HEAPU8.set(Coilrun.storage.restored[k][1], to);
});
EM_JS(void, page_stored_records_taken, (), { Coilrun.storage.restored = []; });
// The name is decoded and the bytes are sliced, that is copied, before the await, so the page's
// write does not depend on a view of program memory. A falsy result becomes a null pointer,
// meaning the record was taken; otherwise the reason comes back as text.
EM_ASYNC_JS(char*, page_persist_record, (const char* name, const std::uint8_t* bytes, int size), {
    const refused = await Coilrun.storage.write(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
    if (!refused) return 0;
    const length = lengthBytesUTF8(refused) + 1;
    const copy = _malloc(length);
    stringToUTF8(refused, copy, length);
    return copy;
});
// An empty file has size 0, so -1 is what marks that no file is there.
EM_JS(int, page_imported_size, (), {
    return Coilrun.imported ? Coilrun.imported.bytes.length : -1;
});
EM_JS(char*, page_imported_name, (), {
    const name = Coilrun.imported.name;
    const size = lengthBytesUTF8(name) + 1;
    const copy = _malloc(size);
    stringToUTF8(name, copy, size);
    return copy;
});
// Copying also forgets the file, so its size and name must be fetched before this call.
EM_JS(void, page_imported_copy, (std::uint8_t* to), {
    HEAPU8.set(Coilrun.imported.bytes, to);
    Coilrun.imported = null;
});

// A fed line that opens a window is done only once the window has closed, after the lines
// fed to that window: the lines being carried out stand in a stack.
EM_JS(char*, page_fed_line, (), {
    const fed = Coilrun.fed.shift();
    (Coilrun.feeding ||= []).push(fed);
    const line = fed ? fed.line : "";
    const size = lengthBytesUTF8(line) + 1;
    const copy = _malloc(size);
    stringToUTF8(line, copy, size);
    return copy;
});
// Pops the innermost line, so calls must pair with page_fed_line. That function pushes an entry
// even when nothing was fed; the entry is then undefined and is popped here without a done call,
// which keeps the stack level.
EM_JS(void, page_fed_line_done, (const char* problem), {
    const fed = Coilrun.feeding.pop();
    if (fed) fed.done(UTF8ToString(problem));
});

EM_JS(void, page_begin_repaint, (), { Coilrun.screen.beginRepaint(); });
EM_JS(void, page_set_layout, (const char* json), { Coilrun.setLayout(JSON.parse(UTF8ToString(json))); });
EM_JS(void, page_draw_tile, (int x, int y, int code), { Coilrun.screen.drawTile(x, y, code); });
EM_JS(void, page_draw_status, (const char* json), {
    Coilrun.screen.drawStatusBar(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, page_draw_grid, (), { Coilrun.screen.drawGrid(); });

EM_JS(void, page_build_menu, (const char* json), { Coilrun.menu.build(JSON.parse(UTF8ToString(json))); });
EM_JS(void, page_set_controls, (const char* json), { Coilrun.setControls(JSON.parse(UTF8ToString(json))); });

// HEAP16 is indexed in 16-bit units, hence the shift: samples at byte address 4096 start at index
// 2048. The subarray is a view of program memory, not a copy, so it holds these samples only as
// long as the caller's buffer does.
EM_JS(void, page_play_sound, (const std::int16_t* samples, int count, int rate), {
    Coilrun.sound.play(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate);
});
EM_JS(int, page_show_help, (const char* file), { return Coilrun.help.show(UTF8ToString(file)) ? 1 : 0; });
EM_JS(void, page_report_problem, (const char* text), { Coilrun.notice(UTF8ToString(text)); });
EM_JS(void, page_scores_replaced, (const char* text, const std::uint8_t* bytes, int size), {
    Coilrun.scoresReplaced(UTF8ToString(text), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, page_quit, (int code), { Coilrun.quit(code); });
EM_JS(void, page_share_replay, (const char* text), { Coilrun.share.replayReady(UTF8ToString(text)); });
// The content goes by pointer and size, so zero bytes inside it survive; the name ends at its
// first zero byte.
EM_JS(void, page_download, (const char* name, const char* bytes, int size), {
    Coilrun.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});
// Null means there is no replay. An empty text still gets a one-byte allocation for its
// terminator, so the two stay distinct.
EM_JS(char*, page_pending_replay, (), {
    const text = Coilrun.pendingReplay();
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(char*, page_resumed_session, (), {
    const text = Coilrun.resumedSession();
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, page_keep_session, (const char* text), { Coilrun.keepSession(UTF8ToString(text)); });
EM_JS(int, page_practice, (), { return Coilrun.practice ? 1 : 0; });
EM_JS(void, page_replay_state, (int playing), { Coilrun.replayState(playing !== 0); });
// Empty text is passed on as null, because JSON.parse would throw on it.
EM_JS(void, page_show_theatre, (const char* json), {
    const text = UTF8ToString(json);
    Coilrun.theatre.show(text.length === 0 ? null : JSON.parse(text));
});

EM_JS(void, page_open_dialog, (const char* json), { Coilrun.dialogs.open(JSON.parse(UTF8ToString(json))); });
EM_JS(void, page_close_dialog, (), { Coilrun.dialogs.close(); });
EM_JS(void, page_set_item_text, (int id, const char* text), {
    Coilrun.dialogs.setItemText(id, UTF8ToString(text));
});
EM_JS(char*, page_item_text, (int id), {
    const text = Coilrun.dialogs.itemText(id);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(void, page_set_focus, (int id), { Coilrun.dialogs.setFocus(id); });
EM_JS(void, page_clear_list, (int id), { Coilrun.dialogs.clearList(id); });
EM_JS(void, page_add_list_entry, (int id, const char* entry), {
    Coilrun.dialogs.addListEntry(id, UTF8ToString(entry));
});
// Returns null when the page has no selected entry, which differs from a selected entry whose text
// is empty.
EM_JS(char*, page_selected_list_entry, (int id), {
    const entry = Coilrun.dialogs.selectedListEntry(id);
    if (entry === null) return 0;
    const size = lengthBytesUTF8(entry) + 1;
    const copy = _malloc(size);
    stringToUTF8(entry, copy, size);
    return copy;
});
EM_JS(int, page_has_list_entry, (int id, const char* entry), {
    return Coilrun.dialogs.hasListEntry(id, UTF8ToString(entry)) ? 1 : 0;
});
EM_JS(void, page_select_list_entry, (int id, const char* entry), {
    Coilrun.dialogs.selectListEntry(id, UTF8ToString(entry));
});
// HEAP32 counts in 4-byte units, so the address is shifted by 2. Array.from copies the button
// numbers, and the dialog can keep them after the caller's vector is gone.
EM_JS(void, page_open_message_box, (const char* text, int style, const int* buttons, int count), {
    Coilrun.dialogs.openMessageBox(UTF8ToString(text), style,
                                   Array.from(HEAP32.subarray(buttons >> 2, (buttons >> 2) + count)));
});
EM_JS(void, page_close_message_box, (), { Coilrun.dialogs.closeMessageBox(); });
// clang-format on

namespace coilrun::page {

namespace {

// A string the page allocated with malloc, taken over and freed.
std::string TakeString(char* text) {
    // The text must not be null, so callers whose page function can return 0 test for that first.
    // The copy has to be made before the free.
    std::string value(text);
    std::free(text);
    return value;
}

}  // namespace

// Hands the records over once: the page's list is emptied at the end, so a second call returns no
// records.
std::vector<StoredRecord> StoredRecords() {
    std::vector<StoredRecord> records;
    const int count = page_stored_record_count();
    for (int k = 0; k < count; ++k) {
        // The braces evaluate left to right, and the vector gets its full size here because the
        // page then writes straight into its storage.
        StoredRecord record{
            TakeString(page_stored_record_name(k)),
            std::vector<std::uint8_t>(static_cast<std::size_t>(page_stored_record_size(k)))};
        page_stored_record_copy(k, record.bytes.data());
        records.push_back(std::move(record));
    }
    page_stored_records_taken();
    return records;
}

std::string PersistRecord(const std::string& name, std::span<const std::uint8_t> bytes) {
    char* refused = page_persist_record(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return refused == nullptr ? std::string() : TakeString(refused);
}

// Takes the file away from the page, so the next call gives nothing until another file is
// imported. A file of 0 bytes is still returned, with an empty vector.
std::optional<StoredRecord> ImportedFile() {
    const int size = page_imported_size();
    if (size < 0) {
        return std::nullopt;
    }
    StoredRecord file{TakeString(page_imported_name()),
                      std::vector<std::uint8_t>(static_cast<std::size_t>(size))};
    // Comes last because it clears Coilrun.imported, which the name and size are read from.
    page_imported_copy(file.bytes.data());
    return file;
}

// Gives an empty string when no line is waiting as well as for an empty line. Each call needs one
// FedLineDone, made after those of any lines taken in between.
std::string FedLine() {
    return TakeString(page_fed_line());
}

void FedLineDone(const std::string& problem) {
    page_fed_line_done(problem.c_str());
}

// Takes the oldest event off the queue without waiting. Fields the page left out arrive as 0: an
// event [3, 7] gives type 3 and the fields 7, 0, 0.
std::optional<Event> NextEvent() {
    int fields[3];
    const int type = page_next_event(fields);
    // Type 0 stands for an empty queue, and fields is then unset and must not be read. No real
    // event can use that type.
    if (type == 0) {
        return std::nullopt;
    }
    return Event{static_cast<EventType>(type), fields[0], fields[1], fields[2]};
}

double Now() {
    return page_now();
}

// The page decides when this ends, through the promise from waitForEvent; Sleep below depends on
// nothing but its timer.
void Wait(double ms) {
    page_wait(ms);
}

void Sleep(double ms) {
    page_sleep(ms);
}

void BeginRepaint() {
    page_begin_repaint();
}

void SetLayout(const std::string& json) {
    page_set_layout(json.c_str());
}

void DrawTile(int x, int y, int code) {
    page_draw_tile(x, y, code);
}

void DrawStatusBar(const std::string& pictureJson) {
    page_draw_status(pictureJson.c_str());
}

void DrawGrid() {
    page_draw_grid();
}

void BuildMenu(const std::string& json) {
    page_build_menu(json.c_str());
}

void SetControls(const std::string& json) {
    page_set_controls(json.c_str());
}

// The count is in samples, not bytes.
void PlaySound(const std::int16_t* samples, int count, int sampleRate) {
    page_play_sound(samples, count, sampleRate);
}

bool ShowHelp(const std::string& file) {
    return page_show_help(file.c_str()) != 0;
}

void ReportProblem(const std::string& text) {
    page_report_problem(text.c_str());
}

// The previous bytes are copied on the page's side during the call, so the span need not outlive
// it.
void ScoresReplaced(const std::string& text, std::span<const std::uint8_t> previous) {
    page_scores_replaced(text.c_str(), previous.data(), static_cast<int>(previous.size()));
}

void Quit(int exitCode) {
    page_quit(exitCode);
}

void Download(const std::string& name, const std::string& bytes) {
    page_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void ShareReplay(const std::string& text) {
    page_share_replay(text.c_str());
}

std::optional<std::string> PendingReplay() {
    char* text = page_pending_replay();
    if (text == nullptr) {
        return std::nullopt;
    }
    return TakeString(text);
}

std::optional<std::string> ResumedSession() {
    char* text = page_resumed_session();
    if (text == nullptr) {
        return std::nullopt;
    }
    return TakeString(text);
}

void KeepSession(const std::string& recorded) {
    page_keep_session(recorded.c_str());
}

void ReplayState(bool playing) {
    page_replay_state(playing ? 1 : 0);
}

bool Practice() {
    return page_practice() != 0;
}

// An empty string is allowed and reaches the theatre as null; other text must be valid JSON.
void ShowTheatre(const std::string& stripJson) {
    page_show_theatre(stripJson.c_str());
}

void OpenDialog(const std::string& templateJson) {
    page_open_dialog(templateJson.c_str());
}

void CloseDialog() {
    page_close_dialog();
}

void SetItemText(int id, const std::string& text) {
    page_set_item_text(id, text.c_str());
}

std::string ItemText(int id) {
    // No null test is needed, since page_item_text allocates even for an empty text.
    return TakeString(page_item_text(id));
}

void SetFocus(int id) {
    page_set_focus(id);
}

void ClearList(int id) {
    page_clear_list(id);
}

void AddListEntry(int id, const std::string& entry) {
    page_add_list_entry(id, entry.c_str());
}

std::optional<std::string> SelectedListEntry(int id) {
    char* entry = page_selected_list_entry(id);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return TakeString(entry);
}

bool HasListEntry(int id, const std::string& entry) {
    return page_has_list_entry(id, entry.c_str()) != 0;
}

void SelectListEntry(int id, const std::string& entry) {
    page_select_list_entry(id, entry.c_str());
}

void OpenMessageBox(const std::string& text, int style, const std::vector<int>& buttons) {
    page_open_message_box(text.c_str(), style, buttons.data(), static_cast<int>(buttons.size()));
}

void CloseMessageBox() {
    page_close_message_box();
}

}  // namespace coilrun::page
