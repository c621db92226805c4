/*
 * Switches a tab button between its selected and default look; each of the four parts is skipped
 * when its reference is empty.
 */
#include "framework/UITabButton.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"

void UITabButton::SetSelected(bool selected) {
    if (GameObject* bg = SelectedBackground.get()) bg->SetActive(selected);
    if (Image* icon = ButtonIcon.get()) {
        GameObject* g = icon->gameObject();
        // Ends the icon's earlier scale motion first, so quick switching does not leave two tweens
        // pulling it to different sizes.
        Tween::Cancel(g);
        if (selected)
            Tween::Scale(g, Selected_IconScale, kSelectTime).setEase(Ease::OutBack);
        else
            Tween::Scale(g, Default_IconScale, kUnselectTime).setEase(Ease::InOutSine);
    }
    if (Text* text = ButtonText.get()) text->color = selected ? Selected_TextColor : Default_TextColor;
    if (Graphic* shadow = ButtonTextShadow.get())
        shadow->color = selected ? Selected_TextShadowColor : Default_TextShadowColor;
}
