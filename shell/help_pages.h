#pragma once

namespace coilrun {

enum class HelpCommand { Index, HelpOnHelp, Context };

// One help request of the Help menu and the page that answers it.
struct HelpPage {
    int commandId;
    HelpCommand command;
    int context;       // the help context, for HelpCommand::Context
    const char* file;  // the HTML page shipped beside the program
};

// The Help menu's page for this command, or nullptr for a command that asks for no help.
const HelpPage* HelpPageForCommand(int commandId);

// The page file that answers a help request (for Context, contexts 2..6), or nullptr.
const char* HelpPageFile(HelpCommand command, int context);

}  // namespace coilrun
