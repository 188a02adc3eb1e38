// The real SDL device, recorded by SDL's disk driver: what the mixer makes is what reaches the
// output, starting when the sound is asked for. And no device means silence and one warning.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/audio_device.h"
#include "tests/engine/audio/audio_test_util.h"

namespace zorvik {
namespace {

using namespace audio_test;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

std::uintmax_t SizeOf(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Waits (the disk driver paces itself like a sound card) until the recording holds `bytes`.
bool WaitForBytes(const std::filesystem::path& path, std::uintmax_t bytes) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (SizeOf(path) < bytes) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::filesystem::path RecordingPath() {
    const char* build = std::getenv("ZORVIK_BUILD_DIR");
    std::filesystem::path dir = build ? build : std::filesystem::temp_directory_path().string();
    return dir / ("audio-disk-" + std::to_string(::getpid()) + ".raw");
}

TEST(AudioDeviceTest, ARequestedSoundReachesTheDeviceAfterTheRequestAndNotBefore) {
    const std::filesystem::path file = RecordingPath();
    std::filesystem::remove(file);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    constexpr std::uintmax_t kFrameBytes = sizeof(float) * AudioMixer::kChannels;

    AudioMixer mixer;
    auto channel = mixer.CreateChannel();
    AudioClipPtr tone = Sine(600, 0.5, 0.5f);
    std::uintmax_t requestedAt = 0;
    {
        std::unique_ptr<AudioDevice> device = AudioDevice::Open(mixer, 512);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->DriverName(), "disk");
        ASSERT_TRUE(WaitForBytes(file, kFrameBytes * kRate / 5));  // 0.2 s of silence first
        requestedAt = SizeOf(file);
        channel->PlayOneShot(tone->Acquire(), kRate, 1.0f);
        ASSERT_TRUE(WaitForBytes(file, requestedAt + kFrameBytes * kRate * 7 / 10));
    }

    std::ifstream in(file, std::ios::binary);
    std::vector<float> recorded(SizeOf(file) / sizeof(float));
    in.read(reinterpret_cast<char*>(recorded.data()), std::streamsize(recorded.size() * 4));
    std::filesystem::remove(file);

    const std::size_t requestFrame = std::size_t(requestedAt / kFrameBytes);
    Recording before{{recorded.begin(), recorded.begin() + std::ptrdiff_t(requestFrame * 2)}};
    Recording after{{recorded.begin() + std::ptrdiff_t(requestFrame * 2), recorded.end()}};
    EXPECT_EQ(before.Peak(), 0.0f) << "sound in the recording before it was asked for";
    EXPECT_NEAR(after.Peak(), 0.5f, 0.01f);
    // The tone itself came through, at its own pitch.
    std::vector<float> left = after.LeftChannel();
    auto onset = std::find_if(left.begin(), left.end(), [](float s) { return s != 0.0f; });
    ASSERT_NE(onset, left.end());
    const std::vector<float> heard(onset,
                                   onset + std::min<std::ptrdiff_t>(kRate / 4, left.end() - onset));
    EXPECT_NEAR(ZeroCrossingHz(heard), 600, 3);
}

TEST(AudioDeviceTest, WithoutADeviceTheGameRunsSilentlyAfterOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    AudioMixer mixer;
    EXPECT_EQ(AudioDevice::Open(mixer), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("without sound"));
    // Nobody pulls the mixer now, so nothing is rendered for it; sources keep their state.
    EXPECT_TRUE(mixer.IsSilent());
    Scene scene;
    auto& source = scene.CreateGameObject("music").AddComponent<AudioSource>(mixer);
    std::atomic<int> renders{0};
    source.SetClip(AudioClip::Generated(
        "track", 2, kRate * 10, [&renders](ClipBuffer&, const std::atomic<bool>&) { ++renders; }));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.Clip()->IsResident());
    EXPECT_EQ(renders, 0);
}

}  // namespace
}  // namespace zorvik
