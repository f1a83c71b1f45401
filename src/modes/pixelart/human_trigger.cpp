/*
 * Passes an unfilled pixel that the collider enters on to the carrier; other tags, a missing Pixel
 * component and filled pixels are ignored.
 */
#include "modes/pixelart/human_trigger.hpp"

#include "modes/pixelart/human.hpp"
#include "modes/pixelart/pixel.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/game_object.hpp"

void HumanTrigger::OnTriggerEnter(Collider* other) {
  if (!human || !other || !other->CompareTag("Pixel")) return;
  Pixel* pixel = other->gameObject()->GetComponent<Pixel>();
  if (pixel && !pixel->isFilled) human->FillStackToPixel(pixel);
}
