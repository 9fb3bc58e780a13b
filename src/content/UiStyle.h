#pragma once
// The look shared by the menu and the in-level screens: one palette, one button style
// (a flat face with a darker lip and a drop shadow, so it reads as something to press),
// dark cards for panels, and the type sizes, all at the 1920 x 1080 reference layout.
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/UiFactory.h"

namespace kb {
class Button;
class GameObject;
class Text;
}  // namespace kb

namespace kb::content::style {

inline constexpr Color kNight{0.055f, 0.075f, 0.14f, 1.f};        // behind full-screen panels
inline constexpr Color kCard{0.10f, 0.135f, 0.235f, 0.97f};       // panel cards
inline constexpr Color kCardEdge{0.20f, 0.26f, 0.40f, 1.f};       // a card's outline
inline constexpr Color kDim{0.f, 0.f, 0.f, 0.62f};                // over the paused world
inline constexpr Color kYellow{1.f, 0.76f, 0.06f, 1.f};           // the game's colour: bus yellow
inline constexpr Color kWhite{0.95f, 0.96f, 0.98f, 1.f};
inline constexpr Color kRed{0.88f, 0.25f, 0.22f, 1.f};
inline constexpr Color kGreen{0.22f, 0.72f, 0.38f, 1.f};
inline constexpr Color kInk{0.09f, 0.10f, 0.14f, 1.f};            // dark text on light faces
inline constexpr Color kMuted{0.66f, 0.72f, 0.84f, 1.f};          // secondary text on dark
inline constexpr Color kLocked{0.24f, 0.28f, 0.36f, 1.f};         // a locked level's face

inline constexpr float kTitleSize = 96.f;
inline constexpr float kHeadingSize = 64.f;
inline constexpr float kBodySize = 34.f;

enum class ButtonKind {
  Primary,    // yellow: the way forward
  Secondary,  // white: the other choices
  Danger,     // red: leaving
  Quiet,      // dark outline on a card: back, small icons
};

// A styled button. `fontSize` 0 picks one from the height.
Button& MakeButton(GameObject& parent, std::string name, std::string label, const ui::Place& place,
                   ButtonKind kind = ButtonKind::Secondary, float fontSize = 0.f);
// A dark card with an outline and a coloured strip along its top; children go on the card.
GameObject& MakeCard(GameObject& parent, std::string name, const ui::Place& place, Color accent = kYellow);
// A full-screen panel of `color`, built hidden unless `shown`.
GameObject& MakeScreen(GameObject& parent, std::string name, Color color, bool shown = false);
Text& MakeLabel(GameObject& parent, std::string name, std::string text, const ui::Place& place, float fontSize,
                Color color = kWhite, TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace kb::content::style
