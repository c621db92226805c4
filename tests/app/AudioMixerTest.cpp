// The sound mixer: voices play their clip once or looped, resampled by pitch, scaled by volume, paused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioBackend.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/SdlAudio.h"

namespace {
// A stereo clip whose left channel counts frames (0, 1, 2 ...) / 1000 and right channel is its negative.
std::shared_ptr<const MixerClip> Ramp(int frames) {
    // Samples are interleaved, left then right, and channels keeps its default, so each pass of
    // the loop adds one stereo frame. A sample's value tells which source frame was played.
    auto c = std::make_shared<MixerClip>();
    for (int i = 0; i < frames; ++i) {
        c->samples.push_back(static_cast<float>(i) / 1000.0f);
        c->samples.push_back(-static_cast<float>(i) / 1000.0f);
    }
    return c;
}

std::vector<float> Mix(AudioMixer& m, int frames) {
    // Prefilled with 99 so that a mixer leaving part of the buffer unwritten cannot pass for
    // silence.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, OneShotPlaysItsClipThenEnds) {
    AudioMixer m;
    const int id = m.Play(Ramp(100), 1.0f, 1.0f, false);
    ASSERT_GT(id, 0);
    // 120 frames outlast the 100-frame clip, so the tail must be silent and the voice must be gone
    // afterwards.
    const std::vector<float> out = Mix(m, 120);
    // Output frame n has its left sample at 2n and its right at 2n + 1.
    EXPECT_FLOAT_EQ(out[2 * 10], 0.010f);
    EXPECT_FLOAT_EQ(out[2 * 10 + 1], -0.010f);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.099f);
    EXPECT_FLOAT_EQ(out[2 * 110], 0.0f) << "silence after the end";
    EXPECT_FALSE(m.IsPlaying(id));
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(AudioMixer, PitchResamplesAndVolumeScales) {
    AudioMixer m;
    const int id = m.Play(Ramp(100), 0.5f, 2.0f, false);
    // At pitch 2 the 100 frames are used up after 50, so 60 are enough to end the voice.
    const std::vector<float> out = Mix(m, 60);
    EXPECT_FLOAT_EQ(out[2 * 20], 0.040f * 0.5f) << "twice as fast: frame 40 at output frame 20";
    EXPECT_FALSE(m.IsPlaying(id)) << "a clip at double pitch lasts half as long";
    const int slow = m.Play(Ramp(100), 1.0f, 0.5f, false);
    // At pitch 0.5 output frame 1 falls on source position 0.5, halfway between 0 and 0.001, hence
    // 0.0005. Three frames use only a small part of the clip, so the voice is still playing.
    const std::vector<float> halfSpeed = Mix(m, 3);
    EXPECT_NEAR(halfSpeed[2 * 1], 0.0005f, 1e-6f) << "between frames it interpolates";
    EXPECT_TRUE(m.IsPlaying(slow));
}

TEST(AudioMixer, LoopWrapsAndPauseHoldsThePlace) {
    AudioMixer m;
    const int id = m.Play(Ramp(50), 1.0f, 1.0f, true);
    // 70 frames are one pass of 50 plus 20, which leaves the voice at source frame 20.
    std::vector<float> out = Mix(m, 70);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.010f) << "frame 60 of the output is frame 10 of the second pass";
    m.SetPaused(id, true);
    EXPECT_FALSE(m.IsPlaying(id));
    // These ten frames are silent and must not move the voice on; the 0.020 expected after
    // resuming is still source frame 20.
    out = Mix(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    m.SetPaused(id, false);
    out = Mix(m, 1);
    EXPECT_FLOAT_EQ(out[0], 0.020f) << "goes on where it was paused";
    m.Stop(id);
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(AudioMixer, VoicesSumAndTheMixIsClamped) {
    AudioMixer m;
    auto loud = std::make_shared<MixerClip>();
    // 20 samples make 10 stereo frames. Two voices at 0.8 add up to 1.6, which the mix must limit
    // to 1.0.
    loud->samples.assign(20, 0.8f);
    m.Play(loud, 1.0f, 1.0f, false);
    m.Play(loud, 1.0f, 1.0f, false);
    const std::vector<float> out = Mix(m, 5);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    // Zero is the id for no voice; real ids are above it, as the first test asserts.
    EXPECT_EQ(m.Play(std::make_shared<MixerClip>(), 1, 1, false), 0) << "an empty clip does not play";
    EXPECT_EQ(m.Play(nullptr, 1, 1, false), 0);
}

TEST(AudioMixer, MonoClipFeedsBothChannels) {
    AudioMixer m;
    auto mono = std::make_shared<MixerClip>();
    mono->channels = 1;
    // Two mono samples are two frames. Read as stereo they would fill only the first frame, and
    // the second one checked below would be silent.
    mono->samples = {0.25f, 0.5f};
    m.Play(mono, 1.0f, 1.0f, false);
    const std::vector<float> out = Mix(m, 2);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[3], 0.5f);
}

TEST(SdlAudio, EveryHapticKindRumbles) {
    for (HapticType t : {HapticType::Selection, HapticType::Success, HapticType::Warning, HapticType::Failure,
                         HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact}) {
        const SdlAudio::Rumble r = SdlAudio::RumbleFor(t);
        EXPECT_GT(r.milliseconds, 0u);
        // The sum is tested because a rumble may use just one of the two motors.
        EXPECT_GT(r.low + r.high, 0);
    }
    EXPECT_LT(SdlAudio::RumbleFor(HapticType::LightImpact).high,
              SdlAudio::RumbleFor(HapticType::HeavyImpact).high);
}

TEST(SdlAudio, DummyDeviceOpensAndUnreadableClipsDoNotPlay) {
    // CTest's environment list reaches the tests with only its first entry (the video driver), so the
    // test asks for the dummy sound driver itself unless one was chosen.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<AudioBackend> audio = SdlAudio::OpenAudio();
    ASSERT_NE(audio, nullptr) << "the dummy audio driver gives a device";
    EXPECT_EQ(audio->Play({"missing", "/nonexistent/missing.wav"}, 1, 1, false), 0);
    EXPECT_EQ(audio->Play({"silent", {}}, 1, 1, true), 0);

    // A short 16-bit mono WAV at another rate is converted to the device's format and plays.
    const auto wav =
        std::filesystem::temp_directory_path() / ("qc-mixer-" + std::to_string(::getpid()) + ".wav");
    {
        // 2205 frames at 22050 Hz last a tenth of a second.
        const int frames = 2205;
        // The values are written in the host's byte order, while WAV is little-endian, so this
        // writer needs a little-endian machine.
        auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        std::ofstream f(wav, std::ios::binary);
        f.write("RIFF", 4);
        // The RIFF size leaves out the first 8 bytes of the 44-byte header: 36 + 4410 = 4446 here.
        u32(f, 36 + frames * 2);
        f.write("WAVEfmt ", 8);
        u32(f, 16);
        // Format 1 is plain PCM, and the next 1 is the channel count.
        u16(f, 1);
        u16(f, 1);
        u32(f, 22050);
        u32(f, 22050 * 2);
        u16(f, 2);
        u16(f, 16);
        f.write("data", 4);
        u32(f, frames * 2);
        // A sawtooth from -10000 to 9600 that repeats every 50 frames, or 441 times a second.
        for (int i = 0; i < frames; ++i)
            u16(f, static_cast<uint16_t>(static_cast<int16_t>((i % 50) * 400 - 10000)));
    }
    // The block above has closed the stream, so the file is complete on disk. Looping matters:
    // played once, so short a clip could end before the checks below.
    const int voice = audio->Play({"beep", wav}, 0.5f, 1.2f, true);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(audio->IsPlaying(voice));
    audio->SetPaused(voice, true);
    EXPECT_FALSE(audio->IsPlaying(voice));
    audio->Stop(voice);
    std::filesystem::remove(wav);
    std::unique_ptr<HapticsBackend> haptics = SdlAudio::OpenHaptics();
    haptics->Play(HapticType::HeavyImpact);  // no controller: nothing happens, nothing breaks
}
}  // namespace
