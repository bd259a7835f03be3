#pragma once

namespace coilrun {

struct Game;

// Each plays its cue through the shell unless soundOff is set, in which case nothing at all
// happens. Step returns at once; the other three wait until the cue has played.
void PlayStepCue(Game& game);
void PlayDeathCue(Game& game);
void PlayHitCue(Game& game);
void PlayPickupCue(Game& game);

}  // namespace coilrun
