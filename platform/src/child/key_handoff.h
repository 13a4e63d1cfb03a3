// Keys for a running child program, handed over one at a time.
//
// A key goes to the child's terminal only once the child has taken the one before from it (the
// terminal's input queue is empty). A program that reads one key and ends thus leaves the keys
// typed after it to nobody, and when the child ends they go back to the keyboard of the program
// that ran it, as a DOS keyboard buffer keeps them: Esc pressed twice in a viewer ends the viewer
// with the first and leaves the second to the program that started it.
//
// Two more waits keep keys from going where they would be lost:
// - After a lone Esc the next key waits a moment longer: a program reading its terminal takes an
//   Esc followed at once by another key for one key sequence (Alt and the key).
// - While the terminal is in line mode (the child busy, not reading keys one by one), keys wait
//   until the system shows the child blocked reading its terminal: a child about to end, about to
//   read keys one by one, or busy writing, gets no key meanwhile (the terminal would echo it, and
//   keys typed ahead would pile up in its line for the next reader to take at once). Where the
//   system does not tell, they wait until the terminal has stayed in line mode, and the child
//   silent, for a moment. A child that does read whole lines gets its keys after that.
// Keys handed to a child that ends without reading them are read back from its terminal and
// given back all the same.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/key.h"
#include "terminal_reader.h"

namespace platform {

class KeyHandoff {
 public:
  using Clock = std::chrono::steady_clock;
  // The bytes the child's terminal sends for a key, worked out when the key is handed (the
  // child's cursor-key mode may change meanwhile).
  using Encoder = std::function<std::string(Key)>;

  // Keys are written to `master`; `slave`, the child's side of the terminal opened by the runner
  // for looking at its input queue, stays the runner's.
  // `reader` tells whether the child waits for input from its terminal.
  KeyHandoff(int master, int slave, Encoder encode, ForegroundReader& reader)
      : master_(master), slave_(slave), encode_(std::move(encode)), reader_(reader) {}

  // A key typed while the child runs: it waits its turn.
  void Hold(Key key) { held_.push_back(key); }
  // Nothing held and nothing handed that the child may not have taken yet.
  bool idle() const { return held_.empty() && !outstanding_; }

  // Hands the next held key when its turn has come; `last_output` is when the child last wrote.
  // Returns how soon to look again, or nothing when no key waits.
  std::optional<std::chrono::milliseconds> Serve(Clock::time_point now,
                                                 Clock::time_point last_output);

  // Once the child has ended: the keys it never took, oldest first.
  std::vector<Key> Untaken();

 private:
  struct Handed {
    Key key;
    std::string bytes;
  };

  bool Taken(Clock::time_point now);
  bool LineModeSettled(Clock::time_point now, Clock::time_point last_output);
  void Hand(Key key, Clock::time_point now);
  std::string UnreadBytes();

  int master_;
  int slave_;
  Encoder encode_;
  ForegroundReader& reader_;
  std::deque<Key> held_;
  // Keys handed that the child may still leave unread (a line being typed is not counted in the
  // queue), newest last; the last of them is the one awaiting its turn to be taken.
  std::deque<Handed> handed_;
  bool outstanding_ = false;
  bool outstanding_is_escape_ = false;
  Clock::time_point handed_at_{};
  std::optional<Clock::time_point> line_mode_since_;
  std::chrono::milliseconds next_look_{};
};

}  // namespace platform
