#pragma once

namespace coilrun {

// The libraries SDL loads for sound write their own complaints to standard error: ALSA looking
// for a card, PipeWire's client missing its configuration, lines on every start that tell a
// player nothing. Unless `verbose`, this keeps them quiet: ALSA gets a handler that drops
// them, PipeWire its log level 0 (where the player has not set PIPEWIRE_DEBUG), and SDL logs
// only what is critical. When `verbose` they speak as they would, SDL down to its notes.
// Called before SDL loads any of them.
void SetLibraryLogging(bool verbose);

}  // namespace coilrun
