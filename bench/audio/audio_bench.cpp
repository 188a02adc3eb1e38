// What sound costs: the start-up share (making the clip library, the first click), the mixer on
// the audio thread, and how far ahead of real time the music and ambience render.

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/synth/score.h"
#include "engine/audio/synth/song.h"
#include "game/feedback/audio_library.h"

namespace zorvik {
namespace {

// Part of the cold start: the library holds descriptions only.
void BM_MakeClipLibrary(benchmark::State& state) {
    for (auto _ : state) {
        AudioLibrary library;
        benchmark::DoNotOptimize(library.Find(audio_clips::kButtonClick));
    }
}
BENCHMARK(BM_MakeClipLibrary)->Unit(benchmark::kMicrosecond);

// The first click of a run renders its clip on the spot, inside a frame.
void BM_RenderFirstClick(benchmark::State& state) {
    for (auto _ : state) {
        AudioLibrary library;
        benchmark::DoNotOptimize(library.Find(audio_clips::kButtonClick)->Acquire());
    }
}
BENCHMARK(BM_RenderFirstClick)->Unit(benchmark::kMillisecond);

// One device buffer (512 frames, 10.7 ms of sound) with this many voices playing.
void BM_MixOneBuffer(benchmark::State& state) {
    AudioMixer mixer;
    std::vector<float> tone(48000 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = float(i % 100) / 100.0f;
    AudioClipPtr clip = AudioClip::FromSamples("tone", 2, tone);
    std::vector<std::unique_ptr<MixerChannel>> channels;
    for (int i = 0; i < state.range(0); ++i) {
        channels.push_back(mixer.CreateChannel());
        channels.back()->SetLoop(true);
        channels.back()->SetPitch(1.0f + 0.01f * float(i));
        channels.back()->Play(clip->Acquire(), 48000);
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// Seconds of music rendered per second of work (the "real time" counter): above 1 the track fills
// faster than it plays.
void BM_RenderMusic(benchmark::State& state) {
    const synth::Song& song = AudioLibrary::Songs()[std::size_t(state.range(0))];
    const double seconds = 20.0;
    for (auto _ : state) {
        ClipBuffer buffer(2, std::int64_t(seconds * 48000));
        std::atomic<bool> cancel{false};
        synth::RenderScore(synth::ArrangeSong(song), song.mix, buffer, cancel);
        benchmark::DoNotOptimize(buffer.Samples());
    }
    state.counters["realtime"] =
        benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderMusic)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RenderAmbience(benchmark::State& state) {
    for (auto _ : state) {
        AudioLibrary library;
        benchmark::DoNotOptimize(library.Find(audio_clips::kSea)->AcquireComplete());
    }
}
BENCHMARK(BM_RenderAmbience)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zorvik
