#include "game/GameModel.h"

#include <algorithm>
#include <sstream>

namespace orvix::refgame {

namespace {

const char* KindName(GameEvent::Kind kind) {
  switch (kind) {
    case GameEvent::Kind::BetChanged: return "bet";
    case GameEvent::Kind::SpinStarted: return "spin";
    case GameEvent::Kind::SpinEnded: return "stop";
    case GameEvent::Kind::GameOver: return "gameover";
    case GameEvent::Kind::PlayAgain: return "playagain";
    case GameEvent::Kind::Refused: return "refused";
  }
  return "?";
}

}  // namespace

std::string GameEvent::Describe() const {
  std::ostringstream line;
  line << KindName(kind) << " bet=" << bet << " tokens=" << tokens;
  if (kind == Kind::SpinEnded) line << " reels=" << stops[0] << "," << stops[1] << "," << stops[2] << " win=" << win;
  return line.str();
}

GameModel::GameModel() : GameModel(Config{}) {}

GameModel::GameModel(Config config)
    : config_(config),
      random_(config.seed),
      tokens_(std::max(0, config.startTokens)),
      bet_(std::clamp(config.startBet, 1, 5)) {}

PlayAgainWay GameModel::CurrentPlayAgainWay() const {
  if (config_.playAgainWay != PlayAgainWay::Alternate) return config_.playAgainWay;
  // gamesPlayed_ counts finished games; the first end offers the in-game button.
  const int end = playAgainOffered_ ? gamesPlayed_ - 1 : gamesPlayed_;
  return end % 2 == 0 ? PlayAgainWay::InGameButton : PlayAgainWay::LampPanel;
}

void GameModel::Emit(GameEvent::Kind kind) {
  GameEvent e{kind};
  e.bet = bet_;
  e.tokens = tokens_;
  e.win = lastWin_;
  e.stops = stops_;
  events_.push_back(e);
}

std::vector<GameEvent> GameModel::TakeEvents() {
  std::vector<GameEvent> out;
  out.swap(events_);
  return out;
}

void GameModel::RigNextSpin(std::array<int, 3> stops) {
  for (int& s : stops) s = std::clamp(s, 0, kSymbolCount - 1);
  rig_ = stops;
  rigged_ = true;
}

int GameModel::Multiplier(const std::array<int, 3>& s) {
  static const int kThreeOfAKind[kSymbolCount] = {10, 15, 20, 40, 150, 75};
  if (s[0] == s[1] && s[1] == s[2]) return kThreeOfAKind[s[0]];
  const int cherries = static_cast<int>(std::count(s.begin(), s.end(), 0));
  if (cherries == 2) return 3;
  if (cherries == 1 && s[0] == 0) return 1;
  return 0;
}

bool GameModel::StartSpin(std::uint32_t nowMs) {
  if (tokens_ < bet_) {
    Emit(GameEvent::Kind::Refused);
    return false;
  }
  tokens_ -= bet_;
  lastWin_ = 0;
  spinning_ = true;
  spinStartMs_ = nowMs;
  if (rigged_) {
    stops_ = rig_;
    rigged_ = false;
  } else {
    std::uniform_int_distribution<int> symbol(0, kSymbolCount - 1);
    for (int& s : stops_) s = symbol(random_);
  }
  Emit(GameEvent::Kind::SpinStarted);
  return true;
}

bool GameModel::ControlLit(int control) const {
  if (!ControlsLit() || control < 0 || control > 2) return false;
  return bet_ != 5 || config_.litAtTopBet[static_cast<std::size_t>(control)];
}

bool GameModel::PressSpin(std::uint32_t nowMs) {
  Update(nowMs);
  if (!ControlLit(0)) return false;
  return StartSpin(nowMs);
}

bool GameModel::PressBetOne(std::uint32_t nowMs) {
  Update(nowMs);
  if (!ControlLit(1)) return false;
  bet_ = bet_ % 5 + 1;
  Emit(GameEvent::Kind::BetChanged);
  return true;
}

bool GameModel::PressBetMax(std::uint32_t nowMs) {
  Update(nowMs);
  if (!ControlLit(2)) return false;
  if (bet_ != 5) {
    bet_ = 5;
    Emit(GameEvent::Kind::BetChanged);
  }
  StartSpin(nowMs);
  return true;
}

bool GameModel::PressPlayAgain(std::uint32_t nowMs) {
  Update(nowMs);
  if (!playAgainOffered_) return false;
  playAgainOffered_ = false;
  tokens_ = std::max(0, config_.startTokens);
  lastWin_ = 0;
  spinsPlayed_ = 0;
  Emit(GameEvent::Kind::PlayAgain);
  return true;
}

void GameModel::Update(std::uint32_t nowMs) {
  if (!spinning_ || nowMs - spinStartMs_ < config_.reelTimeMs) return;
  spinning_ = false;
  lastWin_ = bet_ * Multiplier(stops_);
  tokens_ += lastWin_;
  ++spinsPlayed_;
  Emit(GameEvent::Kind::SpinEnded);
  const bool outOfSpins = config_.gameLengthSpins > 0 && spinsPlayed_ >= config_.gameLengthSpins;
  if (outOfSpins || tokens_ <= 0) {
    playAgainOffered_ = true;
    ++gamesPlayed_;
    Emit(GameEvent::Kind::GameOver);
  }
}

}  // namespace orvix::refgame
