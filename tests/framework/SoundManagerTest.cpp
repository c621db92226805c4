/*
 * Checks that sound settings reach the audio sources and that the sound buttons act through the
 * sound manager. Effects and ambient sources share one volume, while music has its own. Stored
 * volumes are applied in the first frame, so tests that play or change something usually step once
 * beforehand, or that restore would come later and overwrite them. A fake audio device lists what
 * was played, with clip, volume, pitch and loop flag.
 */
#include "FrameworkTestSupport.h"
#include "framework/SoundManager.h"
#include "framework/ToggleAmbiantMusic.h"
#include "framework/ToggleFXButton.h"
#include "framework/UserConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/core/PlayerPrefs.h"

namespace {

class SoundWorld : public TestWorld {
public:
    SoundWorld() {
        GameObject* g = NewGameObject("SoundManager");
        effects = AddSource(g);
        ambient = AddSource(g);
        music = AddSource(g);
        // Differs from the default music volume of 0.35, so a test can tell whether the stored
        // value was applied.
        music->volume = 0.8f;
        muteIcon = NewGameObject("Mute")->AddComponent<Image>();
        // The sources sit on the same object as the manager, and the manager wakes with them
        // already assigned.
        sound = AddConfigured<SoundManager>(g, [&](SoundManager& s) {
            s.MenuSoundAudioSource = effects;
            s.AmbiantSound = ambient;
            s.BackgroundMusicSource = music;
            s.MuteButton = muteIcon;
            s.Unmuted = "Icons/unmuted";
            s.Muted = "Icons/muted";
            s.ClickSound = std::make_shared<AudioClip>(AudioClip{"Click", {}});
            s.BuyUpgrade = std::make_shared<AudioClip>(AudioClip{"BuyUpgrade", {}});
        });
    }

    static AudioSource* AddSource(GameObject* g) {
        AudioSource* s = g->AddComponent<AudioSource>();
        // Keeps a source from starting by itself, so the device lists just what a test asked for.
        s->playOnAwake = false;
        return s;
    }

    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& p : audio().played) out.push_back(p.clip);
        return out;
    }

    AudioSource* effects = nullptr;
    AudioSource* ambient = nullptr;
    AudioSource* music = nullptr;
    Image* muteIcon = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundWorld, FirstFrameRestoresTheSavedVolumesAndTheMuteIcon) {
    // Written straight to the preferences: the UserConfig setter would pass the volume on to the
    // sources at once and hide whether the first frame restores it.
    PlayerPrefs::SetFloat(UserConfig::kSoundFXVolume, 0.6f);
    UserConfig::SetSoundFX(false);
    Step();
    EXPECT_FLOAT_EQ(effects->volume, 0.6f);
    EXPECT_FLOAT_EQ(ambient->volume, 0.6f);
    EXPECT_FLOAT_EQ(music->volume, 0.35f);  // the stored music volume, default 0.35
    EXPECT_EQ(muteIcon->sprite, "Icons/muted");
}

TEST_F(SoundWorld, MusicSwitchedOffStaysOffAtTheNextLaunch) {
    // A stored 0 is a real value and must not be taken for a missing one, which would give 0.35.
    UserConfig::SetBackgroundMusicVolume(0);
    Step();
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
}

TEST_F(SoundWorld, EffectsVolumeSettingReachesTheSources) {
    UserConfig::SetSoundFXVolume(0.25f);
    // No frame runs in between: the setter itself passes the volume on.
    EXPECT_FLOAT_EQ(effects->volume, 0.25f);
    EXPECT_FLOAT_EQ(ambient->volume, 0.25f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);  // the music has its own volume
}

TEST_F(SoundWorld, WithEffectsOffNothingPlays) {
    Step();
    UserConfig::SetSoundFX(false);
    // All three ways to play must look at the setting, looping included.
    sound->Play(sound->ClickSound.get());
    sound->PlayInLoop(sound->ClickSound.get());
    sound->PlayAtVolume(sound->ClickSound.get(), 0.5f);
    EXPECT_TRUE(audio().played.empty());
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(SoundWorld, EffectsPlayOnceLoopAndAtAVolume) {
    Step();
    sound->SetPitch(1.5f);
    sound->Play(sound->ClickSound.get());
    // The device records 0.4 for this clip, while the source is back at 1.0 right after the call,
    // so the next effect is not quieter.
    sound->PlayAtVolume(sound->BuyUpgrade.get(), 0.4f);
    ASSERT_EQ(audio().played.size(), 2u);
    EXPECT_FLOAT_EQ(audio().played[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio().played[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(audio().played[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(effects->volume, 1.0f);  // put back after the one shot

    sound->PlayInLoop(sound->ClickSound.get());
    EXPECT_TRUE(audio().played.back().loop);
    EXPECT_TRUE(effects->isPlaying());
    sound->StopLooping();
    // The loop flag is cleared as well as the sound stopped, or the next effect on this source
    // would repeat.
    EXPECT_FALSE(effects->loop);
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(SoundWorld, MissingClipsAndSourcesAreSkippedSilently) {
    Step();
    sound->Play(nullptr);
    sound->Play(sound->CollectOfflineCash.get());  // slot never filled
    // A clip that exists but has nothing in it is skipped just like a null one.
    const AudioClip empty;
    sound->PlayInLoop(&empty);
    sound->PlayAtVolume(&empty, 0.3f);
    // Now the clip is good and the source is missing, the other half of the check.
    sound->MenuSoundAudioSource = nullptr;
    sound->Play(sound->ClickSound.get());
    sound->PlayAtVolume(sound->ClickSound.get(), 0.3f);
    EXPECT_TRUE(audio().played.empty());
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SoundWorld, SwitchingEffectsOnConfirmsWithTheUpgradeSound) {
    Step();
    ToggleFXButton* button = NewGameObject("FX")->AddComponent<ToggleFXButton>();
    // Switching off is silent because the setting is already off when a sound would play.
    // Switching on can be heard for the opposite reason.
    button->Action();
    EXPECT_FALSE(UserConfig::SoundFX());
    EXPECT_EQ(muteIcon->sprite, "Icons/muted");
    EXPECT_TRUE(audio().played.empty());
    button->Action();
    EXPECT_TRUE(UserConfig::SoundFX());
    EXPECT_EQ(muteIcon->sprite, "Icons/unmuted");
    EXPECT_EQ(Played(), (std::vector<std::string>{"BuyUpgrade"}));
}

TEST_F(SoundWorld, MusicComesBackAtTheDefaultVolume) {
    Step();
    // Set on the source alone. Off and on again gives 0.35, not 0.9: the volume before the switch
    // is not remembered.
    music->volume = 0.9f;
    GameObject* g = NewGameObject("MusicButton");
    Image* icon = g->AddComponent<Image>();
    ToggleAmbiantMusic* button = g->AddComponent<ToggleAmbiantMusic>();
    button->ButtonImage = icon;
    button->ON = "Icons/music_on";
    button->OFF = "Icons/music_off";

    button->Toggle();
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FALSE(UserConfig::BackgroundMusic());
    EXPECT_EQ(icon->sprite, "Icons/music_off");
    button->Toggle();
    EXPECT_FLOAT_EQ(music->volume, 0.35f);
    EXPECT_FLOAT_EQ(UserConfig::BackgroundMusicVolume(), 0.35f);
    EXPECT_EQ(icon->sprite, "Icons/music_on");

    // Saved at once: the next launch reads it without an explicit save.
    ReopenPrefs();
    EXPECT_FLOAT_EQ(UserConfig::BackgroundMusicVolume(), 0.35f);
}

TEST_F(SoundWorld, MusicButtonWithMissingIconsStillSwitchesTheMusic) {
    Step();
    ToggleAmbiantMusic* button = NewGameObject("MusicButton")->AddComponent<ToggleAmbiantMusic>();
    button->ON = "Icons/music_on";
    // The image and the OFF icon are missing. That is logged once, and the music is switched even
    // so.
    button->Toggle();
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_EQ(CountErrors("ToggleBackgroundMusic : One or more public references aren't set. "), 1);
}

TEST_F(SoundWorld, MusicButtonWithoutSoundManagerOnlyUpdatesItsIcon) {
    engine().DestroyImmediate(sound->gameObject());
    // Music starts as off. A working switch would raise the volume to 0.35; without a manager the
    // 0 stays, and the icon shows that state.
    UserConfig::SetBackgroundMusicVolume(0);
    GameObject* g = NewGameObject("MusicButton");
    ToggleAmbiantMusic* button = g->AddComponent<ToggleAmbiantMusic>();
    button->ButtonImage = g->AddComponent<Image>();
    button->ON = "on";
    button->OFF = "off";
    button->Toggle();
    EXPECT_FLOAT_EQ(UserConfig::BackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(button->ButtonImage->sprite, "off");
    NewGameObject("FX")->AddComponent<ToggleFXButton>()->Action();
    // The effects button changes nothing either: a press that took effect would have switched the
    // setting off.
    EXPECT_TRUE(UserConfig::SoundFX());
}

}  // namespace
