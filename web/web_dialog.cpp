/*
 * Joins a dialog's procedure to its HTML form in the page. The procedure reads and fills the
 * controls through this object, while the page's events, or a replay's lines, come back to it as
 * commands. The texts and lists live in the page, so those calls go straight to the bridge.
 */
#include "web_dialog.h"

#include "latin1.h"
#include "page_descriptions.h"

namespace coilrun {

WebDialog::WebDialog(DialogProcedure& procedure, Window& owner)
    : procedure_(procedure), owner_(owner), layout_(FindDialogTemplate(procedure.TemplateName())) {}

// The page must have the dialog before InitDialog runs, since that may already fill its controls.
// Layout may be used only when a template was found.
bool WebDialog::Open() {
    if (layout_ == nullptr) {
        return false;
    }
    page::OpenDialog(DialogJson(*layout_));
    open_ = true;
    procedure_.InitDialog(*this);
    return true;
}

void WebDialog::Close() {
    if (open_) {
        page::CloseDialog();
        open_ = false;
    }
}

void WebDialog::Handle(const page::Event& event) {
    if (event.type == page::EventType::DialogCommand) {
        procedure_.Command(*this, event.a, event.b);
    }
}

void WebDialog::SetItemText(int id, const std::string& text) {
    page::SetItemText(id, text);
}

std::string WebDialog::ItemText(int id, int maxLength) {
    return Utf8Prefix(page::ItemText(id), static_cast<std::size_t>(maxLength));
}

void WebDialog::SetFocus(int id) {
    page::SetFocus(id);
}

void WebDialog::ClearList(int id) {
    page::ClearList(id);
}

void WebDialog::AddListEntry(int id, const std::string& entry) {
    page::AddListEntry(id, entry);
}

std::optional<std::string> WebDialog::SelectedListEntry(int id) {
    return page::SelectedListEntry(id);
}

int WebDialog::ShowMessage(const std::string& text, int style) {
    return owner_.ShowMessage(text, style);
}

// Only raises the flag: WebWindow::RunModal leaves its loop once the current turn returns, and
// Close then removes the dialog.
void WebDialog::EndDialog(int /*result*/) {
    ended = true;
}

bool WebDialog::HasListEntry(int id, const std::string& entry) const {
    return page::HasListEntry(id, entry);
}

bool WebDialog::HasSelection(int id) const {
    return page::SelectedListEntry(id).has_value();
}

void WebDialog::Type(int id, const std::string& text) {
    page::SetItemText(id, text);
}

void WebDialog::Select(int id, const std::string& entry) {
    page::SelectListEntry(id, entry);
}

void WebDialog::Send(int id, int notification) {
    procedure_.Command(*this, id, notification);
}

}  // namespace coilrun
