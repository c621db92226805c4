/*
 * Moves the settings menu between ClosedOffset and 0 and turns and recolours its icon to match.
 * MenuOpen flips as soon as the movement starts, so a press in mid-slide reverses it, and a
 * repeated Open or Close does nothing.
 */
#include "framework/ToggleSettingsMenu.h"

#include "framework/VibrationManager.h"
#include "platform/ui/Image.h"
#include "platform/tween/Tween.h"

void ToggleSettingsMenu::Awake() {
    // Read before Open can recolour the icon; Close puts this colour back.
    if (const Image* icon = MenuIcon.get()) IconColorCLOSED = icon->color;
    Tween::Cancel(gameObject());
    if (GameObject* menu = MENU_GO.get()) menu->transform.localPosition.x = ClosedOffset;
}

void ToggleSettingsMenu::Toggle() {
    if (MenuOpen)
        Close();
    else
        Open();
}

void ToggleSettingsMenu::Open() {
    if (MenuOpen) return;
    VibrationManager::VibrateMedium();
    MenuOpen = true;
    Tween::Cancel(gameObject());
    Image* icon = MenuIcon.get();
    // An earlier turn still running would pull the icon towards the other angle.
    if (icon) Tween::Cancel(icon->gameObject());
    Slide(0.0f, kOpenTime, Ease::OutBack);
    if (icon) {
        Tween::RotateZ(icon->gameObject(), kOpenIconAngle, kIconTurnTime).setEase(Ease::OutBack);
        icon->color = IconColorOPEN;
    }
}

void ToggleSettingsMenu::Close() {
    if (!MenuOpen) return;
    VibrationManager::VibrateLight();
    MenuOpen = false;
    Tween::Cancel(gameObject());
    Image* icon = MenuIcon.get();
    if (icon) Tween::Cancel(icon->gameObject());
    Slide(ClosedOffset, kCloseTime, Ease::InOutCubic);
    if (icon) {
        Tween::RotateZ(icon->gameObject(), 0.0f, kIconTurnTime).setEase(Ease::OutBack);
        icon->color = IconColorCLOSED;
    }
}

void ToggleSettingsMenu::Slide(float toX, float time, Ease ease) {
    GameObject* menu = MENU_GO.get();
    if (!menu) return;
    // The previous slide goes first: the longer opening slide would otherwise finish after a quick close
    // and leave the menu out while it counts as closed.
    if (slideTweenId_ != -1) Tween::Cancel(slideTweenId_);
    // The id is kept so that the next slide can cancel this one; -1 means none has started.
    slideTweenId_ = Tween::MoveLocalX(menu, toX, time).setEase(ease).id();
}
