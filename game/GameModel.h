// The reference slot machine, without any platform: tokens, a bet of 1 to 5, three
// reels, a win display and the end of a game that offers play again. Every action
// takes the current time in milliseconds; the model is deterministic for a seed.
#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace orvix::refgame {

// How the machine offers play again at the end of a game.
enum class PlayAgainWay {
  InGameButton,  // a button over the reels
  LampPanel,     // a button on a dark panel beside the lamp, with an orange signal
  Alternate,     // the two in turn, starting with the in-game button
};

constexpr int kSymbolCount = 6;  // cherry, lemon, bell, bar, seven, gem

struct GameEvent {
  enum class Kind { BetChanged, SpinStarted, SpinEnded, GameOver, PlayAgain, Refused } kind;
  int bet = 0;
  int tokens = 0;
  int win = 0;
  std::array<int, 3> stops{};
  std::string Describe() const;  // one log line, e.g. "spin bet=3 tokens=97"
};

class GameModel {
 public:
  struct Config {
    std::uint32_t seed = 1;
    int startTokens = 100;
    int startBet = 1;
    std::uint32_t reelTimeMs = 1500;
    int gameLengthSpins = 0;  // 0: the game ends only when the tokens run out
    PlayAgainWay playAgainWay = PlayAgainWay::Alternate;
    // Levels added to every channel of the lamp (the anchor element), clamped to
    // 0..255: a browser or display that draws its colours a little differently.
    int lampShift = 0;
    // Which of spin, bet one and bet max (in that order) light at the top bet
    // while the machine is ready. The usual machine lights all three together;
    // one that keeps a control dark there shows the three lights apart.
    std::array<bool, 3> litAtTopBet{true, true, true};
  };

  GameModel();
  explicit GameModel(Config config);

  // --- state ---
  const Config& GetConfig() const { return config_; }
  int Tokens() const { return tokens_; }
  int Bet() const { return bet_; }
  int LastWin() const { return lastWin_; }
  bool Spinning() const { return spinning_; }
  bool PlayAgainOffered() const { return playAgainOffered_; }
  // Which way the current (or next) end of game offers play again.
  PlayAgainWay CurrentPlayAgainWay() const;
  // The betting buttons and the lever are lit: not spinning, no game over.
  bool ControlsLit() const { return !spinning_ && !playAgainOffered_; }
  // One control's light (0 spin, 1 bet one, 2 bet max): lit with the others,
  // unless the machine keeps it dark at the top bet. A dark control takes no press.
  bool ControlLit(int control) const;
  int SpinsPlayed() const { return spinsPlayed_; }
  int GamesPlayed() const { return gamesPlayed_; }
  // The symbol on the payline of each reel (the last result while idle).
  const std::array<int, 3>& Stops() const { return stops_; }
  std::uint32_t SpinStartMs() const { return spinStartMs_; }

  // --- actions; each returns whether the machine took the press ---
  bool PressSpin(std::uint32_t nowMs);
  bool PressBetOne(std::uint32_t nowMs);
  bool PressBetMax(std::uint32_t nowMs);  // bet 5 and spin at once
  bool PressPlayAgain(std::uint32_t nowMs);
  // Stops the reels once their time is up.
  void Update(std::uint32_t nowMs);

  // The next spin stops at these symbols (tests and demos).
  void RigNextSpin(std::array<int, 3> stops);
  // Everything that happened since the last call, in order.
  std::vector<GameEvent> TakeEvents();

  // Tokens paid per token bet for a payline.
  static int Multiplier(const std::array<int, 3>& stops);

 private:
  void Emit(GameEvent::Kind kind);
  bool StartSpin(std::uint32_t nowMs);

  Config config_;
  std::mt19937 random_;
  int tokens_;
  int bet_;
  int lastWin_ = 0;
  bool spinning_ = false;
  bool playAgainOffered_ = false;
  int spinsPlayed_ = 0;
  int gamesPlayed_ = 0;
  std::uint32_t spinStartMs_ = 0;
  std::array<int, 3> stops_{0, 1, 2};
  bool rigged_ = false;
  std::array<int, 3> rig_{};
  std::vector<GameEvent> events_;
};

}  // namespace orvix::refgame
