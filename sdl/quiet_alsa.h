#pragma once

namespace coilrun {

// ALSA writes its own complaints to standard error while SDL looks for a device: eight lines
// and more on a machine without a sound card. This hands ALSA a handler that drops them,
// when ALSA is there at all. Without a device the game simply plays silent.
void SilenceAlsaComplaints();

}  // namespace coilrun
