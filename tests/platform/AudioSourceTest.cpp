/*
 * Drives AudioSource and Haptics through their public calls and compares the result with the
 * requests recorded in audio().played and haptics().played. A looping clip started by Play or at
 * the first frame is the main voice, which isPlaying, Pause and Stop refer to; one-shots reach the
 * same list but leave that state alone. The record only grows within a test, so each expected size
 * includes the earlier sounds. Step moves the world on one frame, which is when playOnAwake takes
 * effect.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Haptics.h"
#include "support/TestWorld.h"

namespace {

const AudioClip kMusic{"music", "sounds/music.wav"};
const AudioClip kCoin{"coin", "sounds/coin.wav"};

class AudioSourceTest : public TestWorld {
protected:
    // The flag is set after AddComponent has returned. That is early enough because playing on
    // awake waits for the first frame.
    AudioSource* Source(bool playOnAwake = false) {
        auto* s = NewGameObject("SoundManager")->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        return s;
    }
};

TEST_F(AudioSourceTest, PlayLoopPauseAndStopReachTheBackend) {
    AudioSource* s = Source();
    s->clip = kMusic;
    s->loop = true;
    s->volume = 0.4f;
    s->pitch = 1.2f;
    s->Play();
    ASSERT_EQ(audio().played.size(), 1u);
    EXPECT_EQ(audio().played[0].clip, "music");
    EXPECT_FLOAT_EQ(audio().played[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio().played[0].pitch, 1.2f);
    EXPECT_TRUE(audio().played[0].loop);
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_FALSE(s->isPlaying()) << "nothing to resume after Stop";
}

TEST_F(AudioSourceTest, PlayRestartsTheVoiceAndMuteSilencesIt) {
    AudioSource* s = Source();
    s->clip = kMusic;
    s->loop = true;
    s->mute = true;
    s->Play();
    // The second Play starts a new voice instead of being ignored, so two requests are recorded.
    // If the first voice were left running, the single Stop below could not silence the source.
    s->Play();
    ASSERT_EQ(audio().played.size(), 2u);
    // Mute does not hold the request back: the voice runs at volume 0 and still counts as playing.
    EXPECT_FLOAT_EQ(audio().played[1].volume, 0.0f);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying()) << "the first voice was stopped by the restart, the second by Stop";
}

TEST_F(AudioSourceTest, OneShotsScaleTheVolumeAndNeedAClip) {
    AudioSource* s = Source();
    s->volume = 0.5f;
    // The source volume is multiplied by the scale: 0.5 * 0.5 = 0.25. The next call would give 0.5
    // * 4 = 2 and is limited to 1.
    s->PlayOneShot(kCoin, 0.5f);
    s->PlayOneShot(kCoin, 4.0f);
    ASSERT_EQ(audio().played.size(), 2u);
    EXPECT_FLOAT_EQ(audio().played[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(audio().played[1].volume, 1.0f) << "clamped";
    EXPECT_FALSE(audio().played[0].loop);
    EXPECT_FALSE(s->isPlaying()) << "a one-shot is not the main voice";

    // Neither an empty one-shot nor Play without a clip may reach the backend, so the count stays
    // at 2.
    s->PlayOneShot(AudioClip{}, 1);
    s->Play();  // no clip set
    EXPECT_EQ(audio().played.size(), 2u);
    EXPECT_TRUE(Log::Contains("PlayOneShot was called with an empty AudioClip"));
}

TEST_F(AudioSourceTest, PlayOnAwakeAtTheFirstFrameAndSilenceWhenSwitchedOff) {
    AudioSource* s = Source(true);
    s->clip = kMusic;  // set after AddComponent, as a scene builder does
    s->loop = true;
    EXPECT_TRUE(audio().played.empty());
    Step();
    ASSERT_EQ(audio().played.size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_EQ(audio().played.size(), 2u) << "plays again when shown";

    AudioSource* quiet = Source(true);
    quiet->clip = kMusic;
    quiet->Stop();  // told to stay quiet before its first frame
    Step();
    // Still 2: Stop cancelled the pending start of this source, and the first source, already
    // playing, is not started again by another frame.
    EXPECT_EQ(audio().played.size(), 2u);
}

TEST_F(AudioSourceTest, HapticsSendEveryKind) {
    const HapticType kinds[] = {HapticType::Selection,  HapticType::Success,     HapticType::Warning,
                                HapticType::Failure,    HapticType::LightImpact, HapticType::MediumImpact,
                                HapticType::HeavyImpact};
    for (const HapticType k : kinds) Haptics::Play(k);
    ASSERT_EQ(haptics().played.size(), 7u);
    // Compares by position, so the order of sending counts as well as the kinds.
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(haptics().played[i], kinds[i]);
}

}  // namespace
