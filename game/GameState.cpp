#include "game/GameState.h"

PlayerRecord currentPlayer;
StatsRecord gameSettings;
TopTenRecord topTen;
ChampsRecord champs;
std::int32_t playerCount = 0;
