#pragma once
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/behaviour.hpp"

class Image;
class RectTransform;

/// A horizontally paged view that snaps: its content holds one child per page, laid side by side
/// one page width apart, and a drag across the view moves the content; on release it settles on
/// a page. A short flick is enough to turn one page. Only pages that overlap the view are shown.
/// Page dots, when given, light the dot of the page the view is heading for.
class ScrollSnap : public Behaviour {
 public:
  /// The moving container of the pages (a child of the view's own rectangle).
  RectTransform* content = nullptr;
  /// Distance between two pages in canvas units.
  float pageWidth = 900.0f;
  /// Share of a page a drag must cover to turn the page even when it is released nearer the start.
  float flickShare = 0.15f;
  /// Seconds a page move takes to settle.
  float settleSeconds = 0.25f;
  /// One dot per page, laid out in a centred row dotSpacing apart; the target page's dot takes
  /// dotOn, the others dotOff.
  std::vector<Image*> dots;
  float dotSpacing = 44.0f;
  Color dotOn = Color::white();
  Color dotOff{1.0f, 1.0f, 1.0f, 0.35f};

  /// Number of pages: the content's children.
  int pageCount() const;
  /// The page the view shows or is moving to.
  int CurrentTarget() const { return target_; }
  /// Moves one page on or back (nothing at either end).
  void NextScreen();
  void PreviousScreen();
  /// Moves to a page, at once or by the settling move; the page is held to the pages there are.
  void GoToScreen(int page, bool instant = false);
  /// Where the content stands, in pages (0 at the first page; between two while moving).
  float position() const { return position_; }
  /// True while a drag is held.
  bool dragging() const { return dragging_; }

  /// The page a drag settles on: the page nearest where the content was let go, except that a
  /// drag of at least flickShare of a page that would land back on the start page turns one page
  /// in the drag's direction. startPage and the result lie in 0 .. pageCount - 1; dragPages is
  /// the drag in pages (positive towards later pages).
  static int SnapTarget(int startPage, float dragPages, int pageCount, float flickShare);

  void Start() override;
  void Update() override;

 private:
  void Place();
  void ShowVisiblePages();
  void PaintDots();
  int target_ = 0;
  float position_ = 0.0f;
  float from_ = 0.0f;
  float moveT_ = 1.0f;
  bool dragging_ = false;
  bool pressedInside_ = false;
  Vector2 pressAt_{0.0f};
  float dragStart_ = 0.0f;
};
