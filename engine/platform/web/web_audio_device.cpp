#include "engine/platform/web/web_audio_device.h"

#include <emscripten.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace {
zorvik::WebAudioDevice* g_device = nullptr;
}  // namespace

// Called by the page's audio callback.
extern "C" EMSCRIPTEN_KEEPALIVE float* zorvik_web_audio_pull(int frames) {
    return g_device ? g_device->Pull(frames) : nullptr;
}

namespace zorvik {

namespace {

// Opens the context and the pulling node; 0 when the browser has no Web Audio. (Loose equality
// only in this JavaScript: clang-format takes === apart.)
EM_JS(int, OpenWebAudio, (int sampleRate, int bufferFrames), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try {
        context = new Context({sampleRate : sampleRate, latencyHint : "interactive"});
    } catch (error) {
        context = new Context();
    }
    var node = context.createScriptProcessor(bufferFrames, 0, 2);
    node.onaudioprocess = function(event) {
        var left = event.outputBuffer.getChannelData(0);
        var right = event.outputBuffer.getChannelData(1);
        var frames = left.length;
        var at = Module._zorvik_web_audio_pull(frames);
        if (!at) {
            left.fill(0);
            right.fill(0);
            return;
        }
        var samples = HEAPF32.subarray(at >> 2, (at >> 2) + 2 * frames);
        for (var i = 0; i < frames; ++i) {
            left[i] = samples[2 * i];
            right[i] = samples[2 * i + 1];
        }
    };
    node.connect(context.destination);
    var touched = false;
    var resume = function() {
        touched = true;
        if (!document.hidden && context.state != "running") context.resume();
    };
    // Browsers let a page make sound only from inside a gesture's handler.
    [ "pointerdown", "touchstart", "touchend", "mousedown", "keydown" ].forEach(function(name) {
        window.addEventListener(name, resume, {capture : true, passive : true});
    });
    document.addEventListener(
        "visibilitychange", function() {
            if (document.hidden) {
                context.suspend();
            } else if (touched) {
                context.resume();
            }
        });
    Module.zorvikAudio = {context : context, node : node};
    return context.sampleRate;
});

EM_JS(void, CloseWebAudio, (), {
    if (!Module.zorvikAudio) return;
    Module.zorvikAudio.node.disconnect();
    Module.zorvikAudio.context.close();
    Module.zorvikAudio = null;
});

}  // namespace

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open(AudioMixer& mixer, int bufferFrames) {
    std::unique_ptr<WebAudioDevice> device(new WebAudioDevice());
    device->_mixer = &mixer;
    g_device = device.get();
    const int rate = OpenWebAudio(AudioMixer::kSampleRate, bufferFrames);
    if (rate == 0) {
        g_device = nullptr;
        Log::Warning("audio: this browser has no Web Audio; playing without sound");
        mixer.SetSilent(true);
        return nullptr;
    }
    // A context that would not take 48 kHz plays the mix a little off pitch rather than not at
    // all; every current browser takes it.
    if (rate != AudioMixer::kSampleRate)
        Log::Warning("audio: the browser runs Web Audio at ", rate, " Hz, not ",
                     AudioMixer::kSampleRate);
    mixer.SetSilent(false);
    Log::Info("audio: Web Audio at ", rate, " Hz, ", bufferFrames,
              " frames a block; it starts on the first touch");
    return device;
}

WebAudioDevice::~WebAudioDevice() {
    CloseWebAudio();
    if (g_device == this) g_device = nullptr;
}

float* WebAudioDevice::Pull(int frames) {
    if (frames <= 0) return nullptr;
    _block.resize(std::size_t(frames) * 2);
    _mixer->Mix(_block.data(), frames);
    return _block.data();
}

}  // namespace zorvik
