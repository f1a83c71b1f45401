#pragma once
#include <memory>
#include <string>

#include "platform/scene/behaviour.hpp"

class Image;
class Text;
struct Sprite;

/// One row of the ranking panel: a rank and a name.
class PlayerResult : public Behaviour {
 public:
  Text* sttText = nullptr;
  Text* nameText = nullptr;
  /// Shows the row's flag when set (the user's own row); ranking rows leave it unset.
  Image* flagImage = nullptr;
  int stt = 0;
  int stt2 = 0;

  /// Row index, name ("Player" reads "You"), score and flag, and the offset added to the rank.
  void Init(int _stt, const std::string& _name, int _score, const std::shared_ptr<Sprite>& _flag, int _fakeStt);
  /// Sets the rank label to "#" and k.
  void SetStt(int64_t k);
  /// Shows (true) or hides every child of the row.
  void HideProfile(bool isHide);
};
