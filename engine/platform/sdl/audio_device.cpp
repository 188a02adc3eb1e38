/*
 * Opens an SDL output whose own thread calls back for samples, which the mixer writes straight
 * into SDL's buffer. Each failure on the way marks the mixer silent and returns null, and the
 * half-built device cleans up after itself. The mixer is borrowed and has to outlive the device.
 */
#include "engine/platform/sdl/audio_device.h"

#include <SDL2/SDL.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_subsystem.h"

namespace zorvik {

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer, int bufferFrames) {
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->_subsystem = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    if (!device->_subsystem->Ok()) {
        Log::Warning("audio: no sound device (", device->_subsystem->Error(),
                     "); playing without sound");
        mixer.SetSilent(true);
        return nullptr;
    }
    device->_mixer = &mixer;
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = Uint16(bufferFrames > 0 ? bufferFrames : 512);
    want.callback = &AudioDevice::Callback;
    // The callback keeps this raw address, which stays valid when the unique_ptr is moved to the
    // caller.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, the mixer always makes
    // 48 kHz float stereo.
    device->_id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->_id == 0) {
        Log::Warning("audio: the sound device did not open (", SDL_GetError(),
                     "); playing without sound");
        mixer.SetSilent(true);
        return nullptr;
    }
    device->_bufferFrames = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->_driver = driver ? driver : "";
    mixer.SetSilent(false);
    // SDL opens a device paused, so no callback runs until the fields above are filled in.
    SDL_PauseAudioDevice(device->_id, 0);
    Log::Info("audio: ", device->_driver, " at ", AudioMixer::kSampleRate, " Hz, ",
              device->_bufferFrames, " frames a buffer");
    return device;
}

// The body runs before the members are destroyed, so the device closes while the audio subsystem
// is still up.
AudioDevice::~AudioDevice() {
    // Closing waits for a callback in progress, so the mixer is no longer touched after this.
    if (_id) SDL_CloseAudioDevice(_id);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A stereo float frame takes 8 bytes, so 4096 bytes ask for 512 frames.
    const int frames = bytes / int(sizeof(float) * AudioMixer::kChannels);
    device->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace zorvik
