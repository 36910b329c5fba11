#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/music/midi_device.h"

namespace kestrin {

// Why `PlayMusic` could not start the music; callers may ignore it.
enum MusicError : int {
    kMusicPlaying = 0,
    kMusicOpenFailed = 1,  // the file is missing or not a MIDI file
    kMusicNoOutput = 2,    // no synthesizer or no audio device to play on
    kMusicPlayFailed = 3,
};

// The background music of the window: "chess.mid" playing in a loop while the music
// flag is on, and the flag kept in "chess.cfg" between runs. It knows no widgets: the
// window calls it at start-up, on the music command, on its half-second timer and when
// it is destroyed, and asks it whether to check the menu item. Failures are silent.
class BackgroundMusic {
  public:
    explicit BackgroundMusic(std::unique_ptr<MidiDevice> device,
                             std::string settingFileName = "chess.cfg",
                             std::string musicFileName = "chess.mid");

    // Start-up: the flag is on unless "chess.cfg" says 0; play the music when it is on.
    void StartMusic();
    // The same in two steps, so that the sound may wait until the window is
    // shown while the menu already knows the flag.
    void LoadMusicFlag();
    void PlayWhenOn();
    // Opens the file on the device and plays it from the start; returns a MusicError.
    int PlayMusic(const std::string& fileName);
    // The music command: off stops the sound at once; on plays from the beginning (the
    // flag stays on even when nothing can be heard). The choice is written to
    // "chess.cfg" when that file exists.
    void ToggleMusic();
    // The half-second check: a piece that has ended is started again.
    void CheckMusicLoop();
    // Shut-down: closes the device whether the music is on or not.
    void CloseMusic();

    // A short percussion note for the board's sounds, on the same device,
    // whether the music plays or not; silent without an audio device.
    void StrikePercussion(int note, int velocity) { device_->StrikePercussion(note, velocity); }

    // 1 when the flag is on: the music menu item is checked exactly then.
    int IsMusicOn() const { return musicFlag_ != 0 ? 1 : 0; }

  private:
    std::unique_ptr<MidiDevice> device_;
    std::string settingFileName_;
    std::string musicFileName_;
    std::int32_t musicFlag_ = 1;
};

}  // namespace kestrin
