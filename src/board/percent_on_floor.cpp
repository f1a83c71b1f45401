/*
 * Fills the share marker's labels, picks the crown or plain variant and shows it at the given
 * position.
 */
#include "board/percent_on_floor.hpp"

#include <string>

#include "platform/scene/game_object.hpp"
#include "platform/ui/text.hpp"

void PercentOnFloor::SetActive(float _percent, Vector3 _pos, bool _isCrown) {
  // The cast drops the fraction, so 37.9 reads "37%".
  percentIndex = static_cast<int>(_percent);
  for (Text* label : percentText)
    if (label) label->text = std::to_string(percentIndex) + "%";
  if (crown) crown->SetActive(_isCrown);
  if (nocrown) nocrown->SetActive(!_isCrown);
  transform()->SetPosition(_pos);
  gameObject()->SetActive(true);
}

void PercentOnFloor::Hide() { gameObject()->SetActive(false); }
