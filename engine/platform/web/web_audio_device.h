#pragma once
// The browser's sound: a Web Audio context pulls the mix from a mixer, 48 kHz float stereo, in
// blocks on the page's own thread. Browsers start a context only after the player touches the
// page, so the context starts suspended and resumes on the first touch, click or key; it is
// suspended while the tab is hidden.
//
//     std::unique_ptr<WebAudioDevice> device = WebAudioDevice::Open(AudioMixer::Current());

#include <memory>
#include <vector>

namespace zorvik {

class AudioMixer;

class WebAudioDevice {
public:
    // Null (with one log line, and the mixer marked silent) when the browser has no Web Audio.
    static std::unique_ptr<WebAudioDevice> Open(AudioMixer& mixer, int bufferFrames = 2048);
    ~WebAudioDevice();
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // Interleaved frames of the mix for the page's audio callback; valid until the next call.
    float* Pull(int frames);

private:
    WebAudioDevice() = default;

    AudioMixer* _mixer = nullptr;
    std::vector<float> _block;
};

}  // namespace zorvik
