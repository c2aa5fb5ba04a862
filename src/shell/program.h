// Start-up and the menu loop: the program between its first screen and QUIT.
#pragma once

struct App;

// Title screen, then the menu loop; clears the screen in 7 on 0 at the end.
void RunProgram(App& app);
// The title screen with its animation, tones and pauses; a key ends them and stays queued.
void ShowTitle(App& app);
// Owns the program until QUIT; a failure in a command is reported and the loop starts again.
void MainMenuLoop(App& app);
