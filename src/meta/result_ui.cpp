/*
 * Builds the ranking list once, then replays a climb at each showing. ShowResult pairs names with
 * flags, creates or reuses the rows, activates the panel and starts C_SetMyResult. There the own
 * row stays in place while the container slides beneath it and C_Count runs the rank label. The
 * stored rank is an offset added to every row index, so lowering it moves the whole list up for
 * the next showing.
 */
#include "meta/result_ui.hpp"

#include <algorithm>
#include <climits>

#include "meta/player_result.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {
constexpr int kStart = 110;
constexpr float kOwnRowY = -584.0f;
// For row 110 the container stands at 110 * 150 - 300 = 16200 and the row at -16784 inside it,
// which add up to kOwnRowY, -584.
float ContainerY(int row) { return row * ResultUI::kRowSpacing - 300.0f; }
// Rows stand so that, with the container at ContainerY(k), row k lies exactly under the own row.
float RowY(int row) { return kOwnRowY + 300.0f - row * ResultUI::kRowSpacing; }
}  // namespace

int ResultUI::RankPlayerIndex() { return Keys::RankPlayerIndex.Get(); }
void ResultUI::SetRankPlayerIndex(int value) { Keys::RankPlayerIndex.Set(value); }

std::vector<int> ResultUI::RandomIntArray(int lenght, int maxNumber) {
  std::vector<int> out;
  if (lenght <= 0 || maxNumber <= 0) return out;
  out.reserve(static_cast<size_t>(lenght));
  for (int i = 0; i < lenght; ++i) {
    // Before draw i at most i values are taken, so a free one exists while i < maxNumber. With
    // length 5 and maximum 3, the first three differ and the last two may repeat.
    int v = Random::RangeExclusive(0, maxNumber);
    // Redrawing until a new value comes would never end once every value is taken.
    if (i < maxNumber)
      while (std::find(out.begin(), out.end(), v) != out.end()) v = Random::RangeExclusive(0, maxNumber);
    out.push_back(v);
  }
  return out;
}

void ResultUI::ShowResult() {
  nameArray.clear();
  size_t begin = 0;
  // Handles both line endings, skips blank lines and takes a last line without a newline; begin
  // then passes the size and ends the loop.
  while (begin <= nameText.size()) {
    size_t end = nameText.find('\n', begin);
    if (end == std::string::npos) end = nameText.size();
    std::string line = nameText.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) nameArray.push_back(line);
    begin = end + 1;
  }
  if (Keys::FirstTimeResult.Get() == 0) {
    SetRankPlayerIndex(17794);
    Keys::FirstTimeResult.Set(1);
  }
  if (playerResultParent) playerResultParent->SetAnchoredPosition({0.0f, 0.0f});

  if (!drawn_) {
    drawn_ = true;
    listNameRandom.clear();
    listFlagRandom.clear();
    // One index picks both name and flag, with names wrapping round: with 100 names, index 120
    // takes name 20 and flag 120. An empty flagArray gives no rows.
    for (int index : RandomIntArray(kRows, static_cast<int>(flagArray.size()))) {
      const size_t i = static_cast<size_t>(index);
      listNameRandom.push_back(nameArray.empty() ? "Player " + std::to_string(index + 1) : nameArray[i % nameArray.size()]);
      listFlagRandom.push_back(flagArray[i]);
    }
  }
  const bool made = !listPlayerResult.empty();
  const int offset = RankPlayerIndex();
  for (int i = 0; i < static_cast<int>(listNameRandom.size()); ++i) {
    PlayerResult* row = nullptr;
    if (!made) {
      if (!playerResultPrefab || !playerResultParent) break;
      row = playerResultPrefab(playerResultParent->transform());
      if (!row) break;
      row->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, RowY(i)});
      listPlayerResult.push_back(row);
    } else {
      row = listPlayerResult[static_cast<size_t>(i)];
      // The previous climb hid two rows; they are shown again before new ones are chosen.
      row->HideProfile(true);
    }
    row->Init(i, listNameRandom[static_cast<size_t>(i)], 0, listFlagRandom[static_cast<size_t>(i)], offset);
  }
  // The panel must be active before SetMyResult starts its routine on it.
  gameObject()->SetActive(true);
  UIManager::TraceScreen(gameObject());
  SetMyResult();
}

void ResultUI::SetMyResult() { StartCoroutine(C_SetMyResult()); }

Routine ResultUI::C_SetMyResult() {
  const int target = Random::RangeInclusive(8, 13);
  const int offset = RankPlayerIndex();
  const std::shared_ptr<Sprite> ownFlag =
      flagArray.size() > static_cast<size_t>(kOwnFlag) ? flagArray[kOwnFlag] : nullptr;
  if (playerResultParent) playerResultParent->SetAnchoredPosition({0.0f, ContainerY(kStart)});
  if (myResult) {
    myResult->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, kOwnRowY});
    // The last climb left the own row at scale 0.9.
    myResult->transform()->SetLocalScale(currentScale);
    myResult->Init(kStart, "Player", 0, ownFlag, offset);
  }
  // These rows lie under the own row at the start and end of the slide, so they are hidden to
  // avoid showing through.
  for (int i : {kStart, target})
    if (i < static_cast<int>(listPlayerResult.size())) listPlayerResult[static_cast<size_t>(i)]->HideProfile(false);
  co_await Seconds(0.1);

  if (myResult) Tween::Scale(myResult->transform(), Vector3(1.1f, 1.1f, 0.0f), 0.2f).SetLoops(2, LoopType::Yoyo);
  // Waits out the pulse, two loops of 0.2 seconds.
  co_await Seconds(0.4);

  if (myResult) myResult->Init(target, "Player", 0, ownFlag, offset);
  // Runs alongside the container slide, with the same two seconds, so number and list arrive
  // together.
  StartCoroutine(C_Count(int64_t{kStart} + offset, int64_t{target} + offset, 2.0f));
  // Stored before the slide ends, so closing early keeps the climb. With offset 17794 and target
  // 10 the label goes from 17904 to 17804 and 17694 is stored; the next showing starts at 17694 +
  // 110 = 17804.
  SetRankPlayerIndex(static_cast<int>(std::clamp<int64_t>(int64_t{offset} + target - kStart, INT_MIN, INT_MAX)));
  if (playerResultParent) {
    PlayerResult* own = myResult;
    Tween::AnchorPos(playerResultParent, Vector2(0.0f, ContainerY(target)), 2.0f).SetEase(animCur).OnComplete([own] {
      if (own) Tween::Scale(own->transform(), 0.9f, 0.2f);
    });
  }
  co_await Seconds(2.0);
}

Routine ResultUI::C_Count(int64_t from, int64_t to, float duration) {
  float t = 0.0f;
  while (t < duration) {
    t += Time::deltaTime;
    // Capped at 1, so the last write is exactly `to` even when a long frame overshoots.
    const double f = std::min(1.0, static_cast<double>(t) / duration);
    if (myResult) myResult->SetStt(static_cast<int64_t>(static_cast<double>(from) + static_cast<double>(to - from) * f));
    co_await NextFrame{};
  }
}

void ResultUI::OnClick_NextLevel() { gameObject()->SetActive(false); }

void ResultUI::OnDisable() {
  // Routines stop with the panel; its tweens are stopped here.
  if (playerResultParent) Tween::KillTarget(playerResultParent);
  if (myResult) Tween::Kill(myResult->transform());
}
