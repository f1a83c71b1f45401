/*
 * Runs the bonus from the reward screen to the level's completion. Show_PixelUI lays the picture
 * out, restores saved flags and fixes the reward; StartPixelArtGamePlay pays it, places carrier,
 * camera and storages and starts play; CheckWin then decides when C_CompletePixelArt stores the
 * result and completes the level. The order of listPixel ties the cells to the saved flags, so
 * layout must come before loading. isPlaying_ and isComplete keep each phase from starting twice
 * or out of turn.
 */
#include "modes/pixelart/pixel_art.hpp"

#include "battle/canon_dice_game.hpp"
#include "game/game_manager.hpp"
#include "game/null_safe.hpp"
#include "meta/data_manager.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "modes/pixelart/human.hpp"
#include "modes/pixelart/pixel.hpp"
#include "modes/pixelart/pixel_progress.hpp"
#include "modes/pixelart/pool_pixel.hpp"
#include "modes/pixelart/pool_stack.hpp"
#include "modes/pixelart/stack.hpp"
#include "modes/pixelart/storage.hpp"
#include "platform/app/trace.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/saturating.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "services/ad_manager.hpp"
#include "services/rate_us_manager.hpp"
#include "services/velmora_manager.hpp"

int PixelArt::CurrentPixelLevel() { return Keys::CurrentPixelLevel.Get(); }
void PixelArt::SetCurrentPixelLevel(int value) { Keys::CurrentPixelLevel.Set(value); }
std::string PixelArt::DataPixel() { return Keys::DataPixel.Get(); }
void PixelArt::SetDataPixel(const std::string& value) { Keys::DataPixel.Set(value); }

void PixelArt::Awake() { listPixel.reserve(24 * 24); }

void PixelArt::Start() {
  SetActiveAmbiance(false);
  if (human) human->gameObject()->SetActive(false);
}

void PixelArt::OnApplicationQuit() {
  // Outside the carrying game there is no new progress to keep, and the stored flags are left as
  // they are.
  if (!isPlaying_ || isComplete || listPixel.empty()) return;
  SetDataPixel(FilledPixels());
}

// Flag i belongs to listPixel[i]. GeneratePixelArt walks a picture in the same order each time, so
// the flags fit again when that picture is laid out anew.
std::string PixelArt::FilledPixels() const {
  std::vector<bool> flags(listPixel.size());
  for (size_t i = 0; i < listPixel.size(); ++i) flags[i] = listPixel[i]->isFilled;
  return PixelProgress::Encode(flags);
}

void PixelArt::Show_PixelUI() {
  gameObject()->SetActive(true);
  if (pixelArtArray.empty()) {
    PayAndComplete();
    return;
  }
  currentPixel = 0;
  SetText(percentText, "0%");
  if (percentImg) percentImg->fillAmount = 0.0f;
  UIManager* ui = UIManager::Instance;
  if (ui) ui->UpdateHalfCoin();
  Show(pixelUI, true);
  if (ui) UIManager::TraceScreen(pixelUI);
  // The reward is fixed here, right after UpdateHalfCoin refreshed it, so the label and the later
  // payment use the same number.
  earnedCoins_ = ui ? ui->halfCoin : 0;
  SetText(coinEarnText, std::to_string(earnedCoins_));

  // The order matters: LoadDataPixel needs the cells to be laid out, and it sets wasFresh_, which
  // SetNumberStackStorage reads together with the cell count.
  GeneratePixelArt();
  LoadDataPixel();
  SetNumberStackStorage();
  UpdateLimitNumber();
  SetText(stackText, std::to_string(numberStackStorage));
  isComplete = false;
  isPlaying_ = false;
  // The picture is laid out but stays hidden behind the reward screen until StartPixelArtGamePlay
  // shows it.
  Show(art, false);
  StartCoroutine(C_DelayYouStole());
}

std::string PixelArt::WinLine(const std::string& endReason) {
  if (endReason == "bots_dead") return "You broke every cannon";
  if (endReason == "timeout") return "You held the most land";
  if (endReason == "picture") return "You finished the picture";
  return "You took their land and won";
}

Routine PixelArt::C_DelayYouStole() {
  if (youStole) {
    const CanonDiceGame* cdg = GameManager::Instance ? GameManager::Instance->canonDiceGame : nullptr;
    SetText(youStole->GetComponent<Text>(), WinLine(cdg ? cdg->lastEndReason() : ""));
  }
  Show(youStole, false);
  Show(rv_BonusX, false);
  // Counted from the start of the routine, the win line appears after 1.5 seconds and rv_BonusX
  // after 2.5.
  co_await Seconds(1.5);
  Show(youStole, true);
  co_await Seconds(1.0);
  Show(rv_BonusX, true);
}

void PixelArt::GeneratePixelArt() {
  listPixel.clear();
  if (art) {
    // The cells are placed with art at the origin; the shift at the end of this method then lowers
    // them all together.
    art->transform()->SetPosition(Vec3::zero);
    art->SetActive(true);
  }
  const int count = static_cast<int>(pixelArtArray.size());
  // Left null when there is no picture, which StartPixelArtGamePlay takes as the sign to pay and
  // complete at once.
  pixelArt = nullptr;
  if (count == 0) {
    pictureIndex_ = -1;
    limitPosition = Vec3::zero;
    return;
  }
  // Past the end of the list (every picture finished), or a stored index that is not one, a
  // picture is picked at random.
  int c = CurrentPixelLevel();
  // A random pick is not written to the stored level, so the next bonus may lay out a different
  // picture over the same saved flags.
  if (c < 0 || c >= count) c = Random::RangeInclusive(0, count - 1);
  pictureIndex_ = c;
  pixelArt = pixelArtArray[static_cast<size_t>(c)];

  const int w = pixelArt->width(), h = pixelArt->height();
  // The picture is 12 units wide whatever its resolution. At 24 by 24 pixels a cell is 0.5 and
  // both halves are 5.75, so cell centres run from -5.75 to 5.75.
  const float cell = 12.0f / static_cast<float>(w);
  const float halfW = static_cast<float>(w - 1) * cell * 0.5f;
  const float halfH = static_cast<float>(h - 1) * cell * 0.5f;
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      const Color colour = pixelArt->GetPixel(j, i);
      // Fully transparent pixels get no cell. PixelCount can therefore be less than width times
      // height, and an index into listPixel is not a position in the texture.
      if (colour.a == 0.0f) continue;
      Pixel* pixel = PoolPixel::Instance ? PoolPixel::Instance->GetPixelInPool() : nullptr;
      if (!pixel) continue;
      pixel->pixelArt = this;
      pixel->Active(Vector3(static_cast<float>(j) * cell - halfW, 0.0f, static_cast<float>(i) * cell - halfH), cell,
                    colour, false);
      if (art) pixel->transform()->SetParent(art->transform(), true);
      listPixel.push_back(pixel);
    }
  }
  const float s = listPixel.empty() ? 0.0f : listPixel.front()->transform()->localScale().y;
  if (art) art->transform()->SetPosition(Vector3(0.0f, -0.48f * s, 0.0f));
  // Half the distance between the outermost cell centres. The carrier's walking limits and the
  // path of the finishing wave are both derived from it.
  limitPosition = Vector3(halfW, 0.0f, halfH);
}

void PixelArt::LoadDataPixel() {
  const std::string data = DataPixel();
  wasFresh_ = data.empty();
  if (wasFresh_) return;
  // Flags saved for another picture restore only as many pixels as this one has.
  const std::vector<bool> filled = PixelProgress::Decode(data, listPixel.size());
  for (size_t i = 0; i < filled.size(); ++i)
    if (filled[i]) listPixel[i]->AutoFill();
}

void PixelArt::SetNumberStackStorage() { numberStackStorage = PixelProgress::NormalStorage(PixelCount(), wasFresh_); }

void PixelArt::UpdateLimitNumber() {
  const int carried = human ? static_cast<int>(human->listStack.size()) : 0;
  SetText(limitNumberText, std::to_string(carried) + "/" + std::to_string(PixelProgress::CarryLimit(PixelCount())));
}

void PixelArt::UpdatePixelIndex() {
  currentPixel += 1;
  UpdatePercent();
}

void PixelArt::UpdatePercent() {
  const int total = PixelCount();
  SetText(percentText, PixelProgress::PercentText(currentPixel, total));
  // The check on total avoids dividing by zero for a picture without cells; 30 of 120 gives a fill
  // of 0.25.
  if (percentImg) percentImg->fillAmount = total > 0 ? static_cast<float>(currentPixel) / static_cast<float>(total) : 0.0f;
}

void PixelArt::PayAndComplete() {
  PayLevelEarnings();
  if (RateUsManager::Instance) RateUsManager::Instance->ShowRateUs();
  if (GameManager* gm = GameManager::Instance) {
    gm->Analytics_CompletedEvent();
    gm->Complete();
  }
}

void PixelArt::PayLevelEarnings() {
  EarningsPaid();
  if (!UIManager::Instance) return;
  // Refreshed first because this path pays the current amount, not the earnedCoins_ fixed by the
  // reward screen.
  UIManager::Instance->UpdateHalfCoin();
  DataManager::AddCoin(UIManager::Instance->halfCoin, "level");
}

void PixelArt::EarningsPaid() {
  if (GameManager* gm = GameManager::Instance; gm && gm->canonDiceGame) gm->canonDiceGame->earningsDue = false;
}

void PixelArt::StartPixelArtGamePlay() {
  // The earnings are paid once, however many screens hand on to the carrying game.
  if (isPlaying_ || isComplete) return;
  // Without a picture laid out (none could be read) the bonus pays the earnings and completes.
  if (!pixelArt) {
    PayAndComplete();
    return;
  }
  Show(art, true);
  Show(challengeGame, false);
  if (offsetCamera) offsetCamera->SetEulerAngles(Vec3::zero);
  DataManager::AddCoin(earnedCoins_, "level");
  EarningsPaid();
  Show(pixelUI, false);
  Show(pixelInGameUI, true);
  UIManager::TraceScreen(pixelInGameUI);
  // SetHuman comes before SetCamera, which puts the camera's offset object at the carrier's new
  // position.
  SetHuman();
  SetCamera();
  SetActiveAmbiance(true);
  SetStorage();
  GenerateStackStorage(numberStackStorage);
  if (AdManager::Instance) {
    AdManager::Instance->ResetTimer();
    AdManager::Instance->StartAd30();
  }
  if (VelmoraManager::Instance) VelmoraManager::Instance->SetCrossPromoVisible(true);
  // Must be set before CheckWin below, which returns at once while the game is not playing.
  isPlaying_ = true;
  TraceBonus("start");
  // A restored picture may leave nothing to do (every pixel filled, or no block to carry): it
  // ends at once instead of waiting for a block that can never land.
  CheckWin();
}

void PixelArt::SetHuman() {
  // The first cell lies in the lowest row that has any. With that row at z -5.75 the carrier
  // starts at -7.75 and the storages stand at -9.75, inside the limit of -11.75 that Human
  // applies.
  const float z = listPixel.empty() ? 0.0f : listPixel.front()->transform()->position().z;
  const Vector3 p(0.0f, 0.0f, z - 2.0f);
  if (human) {
    human->pixelArt = this;
    human->listStack.clear();
    human->Active(p, limitPosition);
  }
  if (storage) storage->transform()->SetPosition(Vector3(0.0f, 0.0f, p.z - 2.0f));
  if (storageAds) storageAds->transform()->SetPosition(Vector3(4.0f, 0.0f, p.z - 2.0f));
}

void PixelArt::SetCamera() {
  if (cameraMain) {
    // The finish of an earlier bonus moves both camera transforms with tweens; one still running
    // would overwrite the positions set here.
    Tween::Kill(cameraMain);
    cameraMain->SetLocalPosition(Vector3(0.0f, 8.0f, -2.0f));
    cameraMain->SetLocalEulerAngles(Vector3(70.0f, 0.0f, 0.0f));
  }
  if (offsetCamera) {
    Tween::Kill(offsetCamera);
    if (human) offsetCamera->SetPosition(human->transform()->position());
  }
}

void PixelArt::SetActiveAmbiance(bool _isActive) {
  Show(art, _isActive);
  Show(bg, _isActive);
  Show(joystick, _isActive);
  if (storage) storage->gameObject()->SetActive(_isActive);
  if (storageAds) storageAds->gameObject()->SetActive(_isActive);
  // Hidden in both cases: only the finish shows the wave.
  Show(waveTrigger, false);
}

void PixelArt::SetStorage() {
  if (storage) storage->UpdateNumber(numberStackStorage);
  if (storageAds) {
    storageAds->UpdateNumber(PixelProgress::AdsStorage(PixelCount(), wasFresh_));
    // The ad storage is stocked but starts locked. Until it is unlocked its blocks cannot be
    // loaded, and the end checks do not count them.
    storageAds->isActiveStorageAds = false;
  }
}

// Builds the visible piles from the bottom up, block j at j block heights, so a pile's last child
// is its top block. An empty pool ends the building early.
void PixelArt::GenerateStackStorage(int _sum) {
  for (size_t i = 0; i < stackStorageArray.size(); ++i) {
    const int count = PixelProgress::PileCount(_sum, static_cast<int>(i));
    for (int j = 0; j < count; ++j) {
      Stack* stack = PoolStack::Instance ? PoolStack::Instance->GetStackInPool() : nullptr;
      if (!stack) return;
      stack->pixelArt = this;
      stack->SetStartColor();
      Transform* t = stack->transform();
      t->SetParent(stackStorageArray[i], false);
      t->SetLocalRotation(Quat::identity);
      t->SetLocalPosition(Vector3(0.0f, static_cast<float>(j) * t->localScale().y, 0.0f));
      stack->gameObject()->SetActive(true);
    }
  }
}

// Picks the first pile in array order that still has blocks; heights are not compared. With all of
// them empty it returns the last pile, so callers must check the child count themselves.
Transform* PixelArt::StackStorageHighest() {
  for (Transform* pile : stackStorageArray)
    if (pile->childCount() > 0) return pile;
  return stackStorageArray.empty() ? nullptr : stackStorageArray.back();
}

void PixelArt::RemoveStackStorage() {
  Transform* pile = StackStorageHighest();
  if (!pile || pile->childCount() == 0) return;
  if (Stack* stack = pile->GetChild(pile->childCount() - 1)->gameObject()->GetComponent<Stack>()) stack->Hide();
}

bool PixelArt::NothingLeftToPlace() const {
  bool emptyLeft = false;
  for (const Pixel* p : listPixel) emptyLeft = emptyLeft || !p->isFilled;
  if (!emptyLeft) return true;
  const int carried = human ? static_cast<int>(human->listStack.size()) : 0;
  const int inNormal = storage ? storage->Number : 0;
  // A locked ad storage counts as empty, since the carrier cannot load from it.
  const int inAds = storageAds && storageAds->isActiveStorageAds ? storageAds->Number : 0;
  return carried == 0 && inNormal == 0 && inAds == 0;
}

void PixelArt::CheckWin() {
  if (isComplete || !isPlaying_) return;
  const int carried = human ? static_cast<int>(human->listStack.size()) : 0;
  bool done;
  // Unlocking the ad storage raises the goal. Before that, using up the normal storage and the
  // carried blocks ends the game even with pixels left empty; after it, the whole picture has to
  // be filled.
  if (storageAds && storageAds->isActiveStorageAds) {
    done = currentPixel >= PixelCount();
  } else {
    done = (storage ? storage->Number : 0) == 0 && carried == 0;
  }
  // A picture restored from flags of another one can leave fewer empty pixels than blocks, or
  // blocks that no pixel takes: the game also ends when nothing more can be placed.
  if (!done && !NothingLeftToPlace()) return;
  StartCoroutine(C_CompletePixelArt());
}

Routine PixelArt::C_CompletePixelArt() {
  // From here isPlaying() is false and CheckWin returns early, so the finish is not started again
  // while this routine waits.
  isComplete = true;
  if (AdManager::Instance) AdManager::Instance->StopAd30();
  std::string d;
  if (storage) storage->gameObject()->SetActive(false);
  if (storageAds) storageAds->gameObject()->SetActive(false);
  if (human) human->gameObject()->SetActive(false);
  if (offsetCamera && art) Tween::Move(offsetCamera, art->transform()->position(), 1.0f).SetEase(Ease::InOutSine);
  if (cameraMain) {
    Tween::LocalMove(cameraMain, Vector3(0.0f, 20.0f, -2.0f), 1.0f).SetEase(Ease::InOutSine);
    Tween::LocalRotate(cameraMain, Vector3(80.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::InOutSine);
  }
  co_await Seconds(1.0);

  // Counted from the cells themselves rather than from currentPixel, so the choice below rests on
  // the same flags that get saved.
  int filled = 0;
  for (const Pixel* p : listPixel) filled += p->isFilled ? 1 : 0;
  const int total = PixelCount();
  TraceBonus("end");
  // An unfinished picture keeps its flags and its level, to be resumed. A finished one leaves d
  // empty and raises the level, so the next bonus starts fresh.
  if (filled < total || total == 0) {
    d = FilledPixels();
    co_await Seconds(0.6);
  } else {
    if (PoolPixel::Instance) PoolPixel::Instance->HideAll();
    // The saturating add keeps the stored level from overflowing. It may pass the end of the list,
    // where GeneratePixelArt picks at random.
    SetCurrentPixelLevel(AddSaturated(CurrentPixelLevel(), 1));
    Log::Info("COMPLETE PIXEL ART");
    const Vector3 a(-limitPosition.x, 1.0f, -limitPosition.z);
    const Vector3 b(limitPosition.x, 1.0f, limitPosition.z);
    // The sweep time grows with the picture's area: 24 by 24 pixels take 1.152 seconds.
    const float T = pixelArt ? static_cast<float>(pixelArt->width() * pixelArt->height()) * 0.002f : 0.0f;
    // The wave crosses from corner to corner twice, put back at the start before each pass, with a
    // 0.2 second pause after the first. Without a wave object the loop is skipped.
    for (int pass = 0; pass < 2 && waveTrigger; ++pass) {
      Transform* wt = waveTrigger->transform();
      wt->SetPositionAndRotation(a, Quat::LookRotation(b - a));
      Tween::Move(wt, b, T).SetEase(Ease::Linear);
      waveTrigger->SetActive(true);
      co_await Seconds(pass == 0 ? T + 0.2f : T);
    }
    co_await Seconds(0.6);
  }

  // Written on both paths, so flags from an earlier bonus never outlive a finished picture.
  SetDataPixel(d);
  Log::Info("COMPLETE LEVEL");
  Show(waveTrigger, false);
  Show(joystick, false);
  Show(pixelUI, false);
  Show(pixelInGameUI, false);
  isPlaying_ = false;
  if (RateUsManager::Instance) RateUsManager::Instance->ShowRateUs();
  if (GameManager* gm = GameManager::Instance) {
    gm->Analytics_CompletedEvent();
    gm->Complete();
  }
}

void PixelArt::TraceBonus(const char* phase) const {
  int filled = 0;
  for (const Pixel* p : listPixel) filled += p->isFilled ? 1 : 0;
  Trace::Event("pixel_art", {{"phase", phase},
                             {"picture", pixelArt ? pixelArt->name : std::string()},
                             {"index", pictureIndex_},
                             {"filled", filled},
                             {"total", PixelCount()}});
}

void PixelArt::HidePixelArt() {
  SetActiveAmbiance(false);
  isPlaying_ = false;
  if (human) {
    // The blocks and cells belong to the pools, which take them back below; the lists are cleared
    // so that no pointer to a reused object remains in them.
    human->listStack.clear();
    human->gameObject()->SetActive(false);
  }
  Show(pixelUI, false);
  Show(pixelInGameUI, false);
  if (PoolPixel::Instance) PoolPixel::Instance->HideAll();
  if (PoolStack::Instance) PoolStack::Instance->HideAll();
  // With the cells and the picture dropped, Show_PixelUI has to lay out a picture again before
  // play can start. Nothing is saved here.
  listPixel.clear();
  pixelArt = nullptr;
}
