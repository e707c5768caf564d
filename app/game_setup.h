#pragma once
// The game as the app runs it: the game's scene (sky, sea, bloom, cloud areas, launchers), the game
// logic listener's hooks and the boot of the game manager, in that order.
//
//   GameSetup setup = MakeGameSetup(options);   // then RunApp(options, setup)
//
// Headless runs load the tables in lockstep, so a run with the same seed repeats frame for frame.

#include "app/app_host.h"
#include "app/app_options.h"

GameSetup MakeGameSetup(const AppOptions& options);
