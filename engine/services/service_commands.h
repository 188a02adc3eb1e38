#pragma once
// The developer console's commands for the platform services: the notification schedule, the
// latest analytics reports, the stored preferences, the language and the network switch.

namespace zorvik {

void RegisterServiceCommands();
// The clock skip of the desktop's developer console, which nothing else offers: the game moves its
// own clock only when a developer asks for it there.
void RegisterClockCommand();

}  // namespace zorvik
