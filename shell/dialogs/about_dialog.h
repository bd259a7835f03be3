#pragma once

#include "dialogs/dialog_host.h"

namespace coilrun {

// ABOUTDLGPROC: left only through OK; Escape and the logo do nothing.
class AboutDialog : public DialogProcedure {
  public:
    std::string_view TemplateName() const override { return "DL_ABOUT"; }
    void InitDialog(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;
};

}  // namespace coilrun
