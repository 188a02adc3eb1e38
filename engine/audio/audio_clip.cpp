#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <tuple>

#include "engine/audio/render_worker.h"
#include "engine/audio/sound_cache.h"

namespace zorvik {

// One render of a generated clip: who waits for it, and how to stop it.
struct AudioClip::Render {
    std::shared_ptr<ClipBuffer> buffer;
    std::shared_ptr<const Renderer> renderer;
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    std::string cachePath;  // empty: no cache
    std::uint64_t cacheKey = 0;
    int sampleRate = kSampleRate;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> claimed{false};  // whoever runs it first: the worker or a waiting player

    void Run() {
        if (claimed.exchange(true)) return;
        const bool cached =
            !cachePath.empty() && sound_cache::Load(cachePath, cacheKey, sampleRate, *buffer);
        if (!cached) {
            (*renderer)(*buffer, *cancel);
            // A cache that cannot be written only means rendering again next time.
            if (!cachePath.empty() && !*cancel && buffer->IsComplete())
                sound_cache::Save(cachePath, cacheKey, sampleRate, *buffer);
        }
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return finished; });
    }
};

// Every generated clip alive, for the memory budget, and where renders are kept.
struct AudioClip::Registry {
    std::mutex mutex;
    std::vector<AudioClip*> clips;
    std::size_t budget = kDefaultResidentBudget;
    std::atomic<std::uint64_t> clock{0};
};

namespace {

// Where renders are kept. A lock of its own: it is read while a clip's lock is held, and the
// registry's lock is taken before clips' locks.
struct CacheSettings {
    std::mutex mutex;
    std::string directory;
    std::string recipe;

    static CacheSettings& Shared() {
        static CacheSettings settings;
        return settings;
    }
    // The cache file and key of a clip; an empty path without a cache.
    std::pair<std::string, std::uint64_t> For(const std::string& name, int channels,
                                              std::int64_t frames, int rate) {
        std::lock_guard lock(mutex);
        if (directory.empty()) return {};
        const std::uint64_t key = sound_cache::Key(recipe, name, channels, frames, rate);
        return {sound_cache::PathFor(directory, name, key), key};
    }
};

}  // namespace

AudioClip::Registry& AudioClip::Clips() {
    static Registry registry;
    return registry;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::vector<float> samples, int sampleRate) {
    auto buffer = std::make_shared<ClipBuffer>(channels, std::move(samples));
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), buffer->Channels(),
                                            buffer->Frames(), sampleRate);
    clip->_buffer = std::move(buffer);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Generated(std::string name, int channels, std::int64_t frames,
                                                Renderer renderer, int sampleRate) {
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), channels, frames, sampleRate);
    clip->_renderer = std::make_shared<const Renderer>(std::move(renderer));
    Registry& registry = Clips();
    std::lock_guard lock(registry.mutex);
    registry.clips.push_back(clip.get());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Streamed(std::string name, int channels, std::int64_t frames,
                                               GeneratorFactory make, int sampleRate) {
    auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), channels, frames, sampleRate);
    clip->_make = std::move(make);
    return clip;
}

AudioClip::AudioClip(Key, std::string name, int channels, std::int64_t frames, int sampleRate)
    : _name(std::move(name)),
      _channels(std::clamp(channels, 1, 2)),
      _frames(std::max<std::int64_t>(frames, 0)),
      _sampleRate(sampleRate > 0 ? sampleRate : kSampleRate) {}

AudioClip::~AudioClip() {
    if (!_renderer) return;
    {
        Registry& registry = Clips();
        std::lock_guard lock(registry.mutex);
        std::erase(registry.clips, this);
    }
    std::lock_guard lock(_mutex);
    if (_render) _render->cancel->store(true);
}

std::shared_ptr<const ClipBuffer> AudioClip::Acquire() {
    if (_make) return RenderWhole();
    std::shared_ptr<ClipBuffer> buffer;
    std::shared_ptr<Render> unfinished;
    {
        std::lock_guard lock(_mutex);
        if (_renderer) _lastUse = ++Clips().clock;
        buffer = _buffer ? _buffer : StartRender(Length() > kInlineRenderSeconds);
        if (_render && _render->buffer == buffer && Length() <= kInlineRenderSeconds)
            unfinished = _render;
    }
    // A short clip asked for while its background render still waits in the queue (behind a
    // long track, say) is rendered here, now; one the worker has in hand is only moments away.
    if (unfinished) {
        unfinished->Run();
        unfinished->Wait();
    }
    // Every play is a chance to let go of tracks that stopped since the last one.
    if (_renderer) Trim();
    return buffer;
}

std::shared_ptr<const ClipBuffer> AudioClip::AcquireComplete() {
    std::shared_ptr<const ClipBuffer> buffer = Acquire();
    std::shared_ptr<Render> render;
    {
        std::lock_guard lock(_mutex);
        render = _render;
    }
    if (render && render->buffer == buffer) {
        // Still queued (a worker busy elsewhere, or none at all): it is rendered here.
        render->Run();
        render->Wait();
    }
    return buffer;
}

// The whole of a streamed clip: from its cache file when that holds it, else synthesised.
std::shared_ptr<ClipBuffer> AudioClip::RenderWhole() const {
    auto buffer = std::make_shared<ClipBuffer>(_channels, _frames);
    const auto [path, key] = CacheSettings::Shared().For(_name, _channels, _frames, _sampleRate);
    if (!path.empty() && sound_cache::Load(path, key, _sampleRate, *buffer)) return buffer;
    std::unique_ptr<SampleGenerator> generator = _make();
    std::vector<float> floats(std::size_t(4096) * std::size_t(_channels));
    for (std::int64_t at = 0; generator && at < _frames;) {
        const int made =
            generator->Generate(floats.data(), int(std::min<std::int64_t>(4096, _frames - at)));
        buffer->Write(at, floats.data(), made);
        at += made;
    }
    buffer->Publish(_frames);
    return buffer;
}

std::shared_ptr<const ClipStream::Source> AudioClip::StreamSource() {
    const auto [path, key] = CacheSettings::Shared().For(_name, _channels, _frames, _sampleRate);
    std::lock_guard lock(_mutex);
    if (_streamSource && path == _streamCachePath) return _streamSource;
    auto source = std::make_shared<ClipStream::Source>();
    source->channels = _channels;
    source->frames = _frames;
    source->sampleRate = _sampleRate;
    source->make = _make;
    if (!path.empty()) {
        source->fill =
            std::make_shared<SoundCacheFill>(path, key, _channels, _frames, _sampleRate, _make);
        RenderWorker::Shared().Attach(source->fill);
    }
    _streamSource = std::move(source);
    _streamCachePath = path;
    return _streamSource;
}

std::shared_ptr<ClipStream> AudioClip::OpenStream(double startSeconds) {
    if (!_make) return nullptr;
    const double frame = std::isfinite(startSeconds) ? startSeconds * _sampleRate : 0.0;
    return ClipStream::Open(StreamSource(), std::int64_t(std::max(frame, 0.0)));
}

void AudioClip::Prepare() {
    if (_make) {
        StreamSource();
        return;
    }
    {
        std::lock_guard lock(_mutex);
        if (!_renderer || _buffer) return;
        _lastUse = ++Clips().clock;
        StartRender(true);
    }
    Trim();
}

// Called with `_mutex` held.
std::shared_ptr<ClipBuffer> AudioClip::StartRender(bool inBackground) {
    auto render = std::make_shared<Render>();
    render->buffer = std::make_shared<ClipBuffer>(_channels, _frames);
    render->renderer = _renderer;
    render->sampleRate = _sampleRate;
    std::tie(render->cachePath, render->cacheKey) =
        CacheSettings::Shared().For(_name, _channels, _frames, _sampleRate);
    _buffer = render->buffer;
    _render = render;
    if (inBackground) {
        RenderWorker::Shared().Post({[render] { render->Run(); }, render->cancel});
    } else {
        render->Run();
    }
    return _buffer;
}

bool AudioClip::IsResident() const {
    std::lock_guard lock(_mutex);
    return _buffer != nullptr;
}

void AudioClip::Release() {
    std::lock_guard lock(_mutex);
    ReleaseIfUnused();
}

// Called with `_mutex` held. A buffer that a source (or the worker) still holds stays.
std::size_t AudioClip::ReleaseIfUnused() {
    if (!_renderer || !_buffer || _buffer.use_count() > 1 + (_render ? 1 : 0)) return 0;
    const std::size_t bytes = _buffer->Bytes();
    if (_render) _render->cancel->store(true);
    _render.reset();
    _buffer.reset();
    return bytes;
}

void AudioClip::SetCache(std::string directory, std::string recipe) {
    CacheSettings& settings = CacheSettings::Shared();
    std::lock_guard lock(settings.mutex);
    settings.directory = std::move(directory);
    settings.recipe = std::move(recipe);
}

std::string AudioClip::CachePath() const {
    if (!_renderer && !_make) return {};
    return CacheSettings::Shared().For(_name, _channels, _frames, _sampleRate).first;
}

void AudioClip::SetResidentBudget(std::size_t bytes) {
    {
        std::lock_guard lock(Clips().mutex);
        Clips().budget = bytes;
    }
    Trim();
}

std::size_t AudioClip::ResidentGeneratedBytes() {
    Registry& registry = Clips();
    std::lock_guard lock(registry.mutex);
    std::size_t total = ClipStream::OpenBytes();
    for (AudioClip* clip : registry.clips) {
        std::lock_guard clipLock(clip->_mutex);
        if (clip->_buffer) total += clip->_buffer->Bytes();
    }
    return total;
}

void AudioClip::Trim() {
    Registry& registry = Clips();
    std::lock_guard lock(registry.mutex);
    std::vector<std::pair<std::uint64_t, AudioClip*>> resident;
    std::size_t total = 0;
    for (AudioClip* clip : registry.clips) {
        std::lock_guard clipLock(clip->_mutex);
        if (!clip->_buffer) continue;
        total += clip->_buffer->Bytes();
        // Short clips cost little to keep and a render inside a frame to bring back: they stay.
        if (clip->Length() > kInlineRenderSeconds) resident.emplace_back(clip->_lastUse, clip);
    }
    std::sort(resident.begin(), resident.end());
    for (auto& [lastUse, clip] : resident) {
        if (total <= registry.budget) break;
        std::lock_guard clipLock(clip->_mutex);
        total -= clip->ReleaseIfUnused();
    }
}

}  // namespace zorvik
