#include "screen/GameScreen.h"

#include "play/ReaderReach.h"

namespace orvix {

const std::string kNotLocatedState(250, '.');

GameScreen::GameScreen(Desktop& desktop, TemplateSource& templates)
    : desktop_(desktop), screen_(desktop, templates), readerReach_(ReaderReach()) {}

GameScreen::~GameScreen() { screen_.ReleaseSnapshot(); }

bool GameScreen::IsGameWindowForeground() { return IsLocated() && desktop_.ForegroundWindow() == gameWindow; }

bool GameScreen::BringGameWindowToFront() { return desktop_.SetForegroundWindow(gameWindow); }

}  // namespace orvix
