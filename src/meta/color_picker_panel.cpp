/*
 * Runs one colour edit at a time on a shared panel. CallColorPicker stores the caller's callbacks
 * and starts two routines, one sending CurrentColor to the live callback each frame, the other
 * watching for a press outside. Accept and the outside press both end the edit by emptying
 * ColorChange, stopping the routines and closing the panel.
 */
#include "meta/color_picker_panel.hpp"

#include "meta/panels_hierarchy.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/color_picker.hpp"
#include "platform/ui/rect_transform.hpp"

void ColorPickerPanel::Awake() {
  Instance = this;
  if (Panel && !PanelAnimator) PanelAnimator = Panel->gameObject()->GetComponent<Animator>();
}

// A panel under a hidden parent counts as closed too.
bool ColorPickerPanel::isOpen() const { return Panel && Panel->gameObject()->activeInHierarchy(); }

void ColorPickerPanel::CallColorPicker(const Color& defaultColor, const Vector3& buttonPosition, ColourAction acceptAction,
                                       ColourAction updateAction) {
  // Opening again replaces the edit that runs.
  StopCoroutine(changeColorRoutine);
  StopCoroutine(checkMouseClick);
  if (Panel) {
    PanelsHierarchy::SetAsTopPanel(Panel->gameObject());
    Panel->gameObject()->SetActive(true);
    Panel->transform()->SetPosition(Vector3(buttonPosition.x, buttonPosition.y, 0.0f));
  }
  initialColor = defaultColor;
  SetColor = std::move(acceptAction);
  // The live update starts from the colour opened with, never from the last edit's.
  CurrentColor = defaultColor;
  if (ColorBrain) ColorBrain->SetCurrentColor(defaultColor);
  if (PanelAnimator) PanelAnimator->SetTrigger("on");
  ColorChange = std::move(updateAction);
  // The callback must be set before this start, as the routine ends as soon as it finds
  // ColorChange empty.
  changeColorRoutine = StartCoroutine(C_ChangeColor());
  checkMouseClick = StartCoroutine(C_CheckMouseClick());
}

Routine ColorPickerPanel::C_ChangeColor() {
  while (ColorChange) {
    ColorChange(CurrentColor);
    co_await NextFrame{};
  }
}

Routine ColorPickerPanel::C_CheckMouseClick() {
  for (;;) {
    // Waiting before the first test keeps the press that opened the panel from counting as one
    // outside it.
    co_await NextFrame{};
    if (!Input::GetMouseButtonDown(0) || !isOpen() || Panel->ContainsScreenPoint(Input::mousePosition())) continue;
    // A press outside the panel undoes the edit.
    if (ColorChange) ColorChange(initialColor);
    ColorChange = nullptr;
    StopCoroutine(changeColorRoutine);
    Close();
    co_return;
  }
}

void ColorPickerPanel::Accept() {
  // The final colour goes to the accept callback alone; initialColor is not sent, so the live
  // changes stand.
  if (SetColor) SetColor(CurrentColor);
  ColorChange = nullptr;
  StopCoroutine(checkMouseClick);
  StopCoroutine(changeColorRoutine);
  Close();
}

void ColorPickerPanel::Close() {
  if (PanelAnimator) PanelAnimator->SetTrigger("off");
  if (Panel) Panel->gameObject()->SetActive(false);
}
