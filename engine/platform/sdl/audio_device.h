#pragma once
// The sound card: SDL's audio thread pulls the mix from a mixer, 48 kHz float stereo.
//
//     AudioMixer& mixer = AudioMixer::Current();
//     std::unique_ptr<AudioDevice> device = AudioDevice::Open(mixer);  // null: play on, silently
//
// Close the device (destroy it) before the mixer goes.

#include <memory>
#include <string>

namespace zorvik {

class AudioMixer;
class SdlSubsystem;

class AudioDevice {
public:
    // Opens the default output and starts pulling from `mixer`. When there is no usable device it
    // logs one warning, marks the mixer silent and returns null; the game runs on without sound.
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, int bufferFrames = 512);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The name of SDL's audio driver in use ("pulseaudio", "disk", ...).
    const std::string& DriverName() const { return _driver; }
    int BufferFrames() const { return _bufferFrames; }

private:
    AudioDevice() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);

    std::unique_ptr<SdlSubsystem> _subsystem;
    AudioMixer* _mixer = nullptr;
    unsigned _id = 0;
    int _bufferFrames = 0;
    std::string _driver;
};

}  // namespace zorvik
