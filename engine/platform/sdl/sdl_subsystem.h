#pragma once
// Holds SDL subsystems for as long as it lives. SDL counts initialisations, so the window, the
// game controllers and the audio device each hold just what they use; the last one out shuts SDL
// down.

#include <string>

#include <SDL2/SDL.h>

namespace zorvik {

class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool Ok() const { return _ok; }
    // SDL's reason when the subsystems could not be started.
    const std::string& Error() const { return _error; }

private:
    Uint32 _flags;
    bool _ok = false;
    std::string _error;
};

}  // namespace zorvik
