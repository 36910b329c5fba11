#pragma once

#include <memory>

#include "ui/music/midi_device.h"

namespace kestrin {

// The real sequencer: FluidSynth with a General MIDI soundfont from the system's standard
// place, playing through PulseAudio, PipeWire or ALSA, whichever answers first. Without a
// soundfont or an audio device it reports no output and stays silent; the libraries'
// own messages are switched off.
std::unique_ptr<MidiDevice> MakeFluidSynthMidiDevice();

}  // namespace kestrin
