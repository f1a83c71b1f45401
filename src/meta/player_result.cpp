/*
 * Fills one ranking row from plain values, skipping widgets that are unset.
 */
#include "meta/player_result.hpp"

#include "platform/scene/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

void PlayerResult::Init(int _stt, const std::string& _name, int, const std::shared_ptr<Sprite>& _flag, int _fakeStt) {
  stt = _stt;
  stt2 = _fakeStt;
  // Added in 64 bits so a large offset cannot overflow: row 110 with offset 17794 reads "#17904".
  SetStt(int64_t{_stt} + _fakeStt);
  if (nameText) nameText->text = _name == "Player" ? "You" : _name;
  if (flagImage) flagImage->sprite = _flag;
}

void PlayerResult::SetStt(int64_t k) {
  if (sttText) sttText->text = "#" + std::to_string(k);
}

void PlayerResult::HideProfile(bool isHide) {
  for (Transform* child : transform()->children()) child->gameObject()->SetActive(isHide);
}
