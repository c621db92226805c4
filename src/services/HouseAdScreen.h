#pragma once
// What the player sees of the house ads: the full-screen advert of one of the game's own features while
// an interstitial or a rewarded ad runs (a countdown to its end and a close control; closing a rewarded
// one early forfeits its reward), and the banner strip at the bottom of the screen. Kept across scene
// loads, over every other screen.
#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"

class Button;
class Image;
class Text;
class VectorIcon;
class HouseAdNetwork;

class HouseAdScreen : public Component {
public:
    static inline Ref<HouseAdScreen> Instance;
    static constexpr int kSortingOrder = 1000;
    static inline const char* kCloseButton = "House Ad Close";
    static inline const char* kPlayButton = "House Ad Play";
    static inline const std::string kAdvertisement = "ADVERTISEMENT";
    static inline const std::string kRewardIn = "REWARD IN";
    static inline const std::string kClosesIn = "CLOSES IN";
    static inline const std::string kPlayNow = "PLAY NOW";

    // Makes the screen once per process (on its own kept canvas); later calls give the same one.
    static HouseAdScreen* Ensure();

    void Update() override;

    // The advert being shown (its title key), empty when none.
    const std::string& shownTitle() const { return shownTitle_; }
    bool bannerShown() const;
    bool adShown() const;

private:
    void Build();
    void ShowAdvert(uint64_t showId, bool rewarded);
    static HouseAdNetwork* House();
    // Writes the text of a key in the player's language (and keeps the key for a language change).
    static void SetText(Text* text, const std::string& key);

    Ref<GameObject> adRoot_;
    Ref<GameObject> bannerRoot_;
    Ref<Text> title_, line_, countdownCaption_, countdownValue_, badge_, playLabel_;
    Ref<Text> bannerTitle_, bannerLine_;
    Ref<VectorIcon> icon_;
    Ref<Image> countdownFill_;
    uint64_t shownId_ = 0;
    float shownLength_ = 0;
    std::string shownTitle_;
};
