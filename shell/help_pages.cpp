/*
 * Maps help menu commands to help requests, and help requests to page files, through one shared
 * table.
 */
#include "help_pages.h"

#include "command_ids.h"

namespace coilrun {

namespace {

constexpr HelpPage kPages[] = {
    {kCmdHelpIndex, HelpCommand::Index, 0, "index.html"},
    {kCmdHelpOnHelp, HelpCommand::HelpOnHelp, 0, "helponhelp.html"},
    {kCmdHelpPlaying, HelpCommand::Context, 2, "playing.html"},
    {kCmdHelpScoring, HelpCommand::Context, 3, "scoring.html"},
    {kCmdHelpGameObjects, HelpCommand::Context, 4, "objects.html"},
    {kCmdHelpMenuOptions, HelpCommand::Context, 5, "options.html"},
    {kCmdHelpCustomWorlds, HelpCommand::Context, 6, "custom.html"},
};

}  // namespace

const HelpPage* HelpPageForCommand(int commandId) {
    for (const HelpPage& page : kPages) {
        if (page.commandId == commandId) {
            return &page;
        }
    }
    return nullptr;
}

// The context number counts only for HelpCommand::Context: 4 gives "objects.html" and 9 gives
// null, while Index finds its page whatever the number. Callers must be ready for null.
const char* HelpPageFile(HelpCommand command, int context) {
    for (const HelpPage& page : kPages) {
        if (page.command == command &&
            (command != HelpCommand::Context || page.context == context)) {
            return page.file;
        }
    }
    return nullptr;
}

}  // namespace coilrun
