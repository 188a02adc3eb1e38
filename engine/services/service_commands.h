#pragma once
// The developer console's commands for the platform services: the notification schedule, the
// latest analytics reports, the stored preferences, the language and the network switch.

namespace zorvik {

void RegisterServiceCommands();

}  // namespace zorvik
