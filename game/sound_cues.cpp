/*
 * Sends every cue through one test of soundOff, made afresh at each call, so a changed setting
 * applies from the next cue.
 */
#include "sound_cues.h"

#include "game.h"

namespace coilrun {

namespace {
void Play(Game& game, Cue cue) {
    if (game.record.soundOff == 0) {
        game.services.PlayCue(cue);
    }
}
}  // namespace

void PlayStepCue(Game& game) {
    Play(game, Cue::Step);
}
void PlayDeathCue(Game& game) {
    Play(game, Cue::Death);
}
void PlayHitCue(Game& game) {
    Play(game, Cue::Hit);
}
void PlayPickupCue(Game& game) {
    Play(game, Cue::Pickup);
}

}  // namespace coilrun
