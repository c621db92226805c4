/*
 * Builds one hidden consent window per table row under the given parent and hands each to the
 * GDPRManager. The windows keep no answer themselves: their buttons call back into the manager,
 * which receives the choice or the request to learn more.
 */
#include "questions/ConsentWindows.h"

#include "questions/GDPRManager.h"

namespace {
using Window = GDPRManager::ConsentWindow;

struct WindowContent {
    Window window;
    ConsentWindows::Texts texts;
};

// Each row becomes one window, and its Window value decides both the panel's name and the
// manager's slot. Two rows with the same value would leave only the later window in that slot.
const WindowContent kContent[] = {
    {Window::US,
     {"Your privacy", "We and our partners use your data to show you ads that suit you. Do you agree?",
      "Accept", "Decline", "Learn more"}},
    {Window::FR,
     {"Votre vie privée",
      "Nos partenaires et nous utilisons vos données pour vous montrer des publicités adaptées. Êtes-vous "
      "d'accord ?",
      "Accepter", "Refuser", "En savoir plus"}},
    {Window::ES,
     {"Tu privacidad",
      "Nosotros y nuestros socios usamos tus datos para mostrarte anuncios adaptados. ¿Estás de acuerdo?",
      "Aceptar", "Rechazar", "Más información"}},
    {Window::IT,
     {"La tua privacy",
      "Noi e i nostri partner usiamo i tuoi dati per mostrarti annunci adatti a te. Sei d'accordo?",
      "Accetto", "Rifiuto", "Scopri di più"}},
    {Window::DE,
     {"Deine Privatsphäre",
      "Wir und unsere Partner nutzen deine Daten, um dir passende Werbung zu zeigen. Bist du einverstanden?",
      "Akzeptieren", "Ablehnen", "Mehr erfahren"}},
    {Window::PT,
     {"A sua privacidade",
      "Nós e os nossos parceiros usamos os seus dados para lhe mostrar anúncios adequados. Concorda?",
      "Aceitar", "Recusar", "Saber mais"}},
};

// The component must sit on an object with a RectTransform, as the result is used unchecked.
void Place(Component* c, Vector2 position) {
    c->GetComponent<RectTransform>()->SetAnchoredPosition(position);
}
}  // namespace

void ConsentWindows::Build(GDPRManager* manager, UIParent parent) {
    if (!manager) return;
    // The buttons can outlive the manager, so they hold a Ref and do nothing once it is gone.
    const Ref<GDPRManager> owner(manager);
    for (const WindowContent& content : kContent) {
        CanvasGroup* panel = UIFactory::CreatePanel(parent, GDPRManager::WindowName(content.window));
        // A dark backdrop over the whole screen keeps touches off the game while the window is up.
        Image* backdrop = UIFactory::CreateImage(panel, "Backdrop", Color{0, 0, 0, 0.6f}, {});
        backdrop->GetComponent<RectTransform>()->StretchToParent();
        Image* box = UIFactory::CreateImage(panel, "Box", Color::white(), {900, 900});
        Text* title = UIFactory::CreateText(box, "Title", content.texts.title, 64);
        // Stretched first and moved afterwards, so the offset applies to the stretched rectangle.
        title->GetComponent<RectTransform>()->StretchToParent(40);
        Place(title, {0, 320});
        Text* message = UIFactory::CreateText(box, "Message", content.texts.message, 44);
        message->GetComponent<RectTransform>()->StretchToParent(60);
        // The translations differ in length, and all have to fit the same box.
        message->enableAutoSizing = true;

        Button* accept = UIFactory::CreateButton(box, "Accept", content.texts.accept, [owner] {
            if (GDPRManager* m = owner.get()) m->SetConsent(true);
        });
        Place(accept, {200, -300});
        // Shares its height with Accept, mirrored to the left: x is -200 against 200.
        Button* decline = UIFactory::CreateButton(box, "Decline", content.texts.decline, [owner] {
            if (GDPRManager* m = owner.get()) m->SetConsent(false);
        });
        Place(decline, {-200, -300});
        // Sits 120 units below the two answers and sets no consent, so the question remains open
        // after it.
        Button* learnMore = UIFactory::CreateButton(box, "LearnMore", content.texts.learnMore,
                                                    [owner] {
                                                        if (GDPRManager* m = owner.get()) m->LearnMore();
                                                    },
                                                    {500, 80});
        Place(learnMore, {0, -420});

        GameObject* window = panel->gameObject();
        // Built inactive, so creating all the languages puts none of them on screen.
        window->SetActive(false);
        // WindowObject gives access to the manager's own slot, and this assignment is how the
        // manager gets hold of the window.
        manager->WindowObject(content.window) = window;
    }
}
