/*
 * Keeps a dialog and a message box in memory, so that procedures run without a screen. Type and
 * Select write the maps that the procedure reads through ItemText and SelectedListEntry, and Send
 * calls the procedure directly. EndDialog and Answer just set a flag; whoever opened the window
 * has to watch it and leave the modal loop.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_driver.h"
#include "dialogs/dialog_host.h"
#include "latin1.h"
#include "shell_services.h"

namespace coilrun {

// An open dialog that shows nothing: its controls are kept in memory, and a script's or a
// replay's lines drive it as a player would.
class UnseenDialog : public DialogHost, public DialogDriver {
  public:
    UnseenDialog(const DialogTemplate& layout, DialogProcedure& procedure,
                 std::function<int(const std::string&, int)> showMessage)
        : layout_(layout), procedure_(procedure), showMessage_(std::move(showMessage)) {}

    bool ended = false;

    // DialogHost
    void SetItemText(int id, const std::string& text) override { texts_[id] = text; }
    // A control that was never given a text reads as empty, since the lookup adds an empty entry
    // for it.
    std::string ItemText(int id, int maxLength) override {
        return Utf8Prefix(texts_[id], static_cast<std::size_t>(maxLength));
    }
    void SetFocus(int) override {}
    void ClearList(int id) override {
        lists_[id].clear();
        // Without this, an entry chosen in the old listing would still count as selected in the
        // new one.
        selection_.erase(id);
    }
    void AddListEntry(int id, const std::string& entry) override { lists_[id].push_back(entry); }
    std::optional<std::string> SelectedListEntry(int id) override {
        const auto found = selection_.find(id);
        return found == selection_.end() ? std::nullopt : std::optional(found->second);
    }
    int ShowMessage(const std::string& text, int style) override {
        return showMessage_(text, style);
    }
    void EndDialog(int) override { ended = true; }

    // DialogDriver
    const DialogTemplate& Layout() const override { return layout_; }
    bool HasListEntry(int id, const std::string& entry) const override {
        const auto found = lists_.find(id);
        return found != lists_.end() &&
               std::find(found->second.begin(), found->second.end(), entry) != found->second.end();
    }
    bool HasSelection(int id) const override { return selection_.contains(id); }
    void Type(int id, const std::string& text) override { texts_[id] = text; }
    // The selection is kept as text, not as a position, and is not checked against the list here;
    // the caller asks HasListEntry first.
    void Select(int id, const std::string& entry) override { selection_[id] = entry; }
    // The procedure runs to its end inside this call, so ended may be true on return, and a
    // message box it opens is answered before then.
    void Send(int id, int notification) override { procedure_.Command(*this, id, notification); }

  private:
    // The layout and the procedure are held by reference, so both must outlive this object.
    const DialogTemplate& layout_;
    DialogProcedure& procedure_;
    std::function<int(const std::string&, int)> showMessage_;
    std::map<int, std::string> texts_;
    std::map<int, std::vector<std::string>> lists_;
    std::map<int, std::string> selection_;
};

// An open message box that shows nothing, waiting for its answer.
class UnseenMessageBox : public MessageBoxDriver {
  public:
    explicit UnseenMessageBox(int style) : style_(style) {}

    int Style() const override { return style_; }
    void Answer(int pressed) override {
        button = pressed;
        answered = true;
    }

    // Means something only once answered is true; until then it is just the starting value.
    int button = kIdOk;
    bool answered = false;

  private:
    int style_;
};

}  // namespace coilrun
