/*
 * Walks a canvas's Transforms depth first and adds their images and texts to the batch it is
 * given, a screen's or the world's. An object draws its own components in order and then its
 * children, so children land on top. The batch's clip rectangle carries masks down the tree: each
 * call may narrow it for its children and puts it back before returning.
 */
#include "platform/render/canvas_drawer.hpp"

#include <algorithm>

#include "platform/scene/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/button_focus.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

void CanvasDrawer::EmitCanvasTree(Transform* t, DrawBatch& batch) {
  GameObject* go = t->gameObject();
  // An inactive object ends the walk here, so its children are not drawn either.
  if (!go->activeInHierarchy()) return;
  for (const auto& comp : go->components()) {
    if (auto* img = dynamic_cast<Image*>(comp.get())) {
      if (!img->isVisible()) continue;
      Color tint = Color::white();
      const Button* b = go->GetComponent<Button>();
      if (b && b->graphic() == img) tint = b->stateTint();
      EmitImage(batch, *img, t->localToWorldMatrix(), tint);
      if (b && b->graphic() == img && ButtonFocus::IsFocused(b)) {
        // The keyboard or controller focus: a bright frame with a dark edge, seen on any colour.
        const RectTransform::Rect r = img->rectTransform()->rect();
        // The dark frame's rectangle is 6 larger on each side: 0 to 100 becomes -6 to 106.
        EmitFrame(batch, r.min() - Vector2(6.0f), r.max() + Vector2(6.0f), 6.0f, t->localToWorldMatrix(), Color(0.1f, 0.1f, 0.15f, 1.0f));
        EmitFrame(batch, r.min(), r.max(), 6.0f, t->localToWorldMatrix(), Color::white());
      }
    } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
      if (!txt->isVisible() || !txt->rectTransform()) continue;
      const FontAtlas* f = txt->bold && builtins_.bold ? builtins_.bold.get() : builtins_.font.get();
      if (!f) continue;
      RectTransform::Rect r = txt->rectTransform()->rect();
      TextLayoutParams p;
      p.size = txt->fontSize;
      p.lineSpacing = txt->lineSpacing;
      p.boxX = r.x;
      p.boxY = r.y;
      p.boxWidth = r.width;
      p.boxHeight = r.height;
      p.anchorX = AnchorX(txt->alignment);
      p.anchorY = AnchorY(txt->alignment);
      p.wrap = txt->wrap;
      p.breakLongWords = txt->breakLongWords;
      p.shrinkToFit = txt->shrinkToFit;
      Color c = txt->color;
      // The button is also looked for among the parents, but its tint applies only if this text is
      // its graphic.
      if (const Button* b = go->GetComponentInParent<Button>(); b && b->graphic() == txt) c = Color::Mul(c, b->stateTint());
      EmitText(batch, *f, f == builtins_.bold.get() ? BuiltinTexture::FontBold : BuiltinTexture::Font, txt->text, p,
               t->localToWorldMatrix(), c, txt->outlineWidth, txt->outlineColor, glyphs_);
    }
  }
  // A mask on a screen canvas keeps what lies under it inside its rectangle.
  const RectMask2D* mask = go->GetComponent<RectMask2D>();
  const RectTransform* maskRect = mask ? go->GetComponent<RectTransform>() : nullptr;
  // Taken after the object's own components are drawn, so a mask clips its children and not its
  // own image.
  const Vector4 outer = batch.clip();
  if (maskRect && maskRect->canvas() && maskRect->canvas()->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) {
    Vector3 corners[4];
    maskRect->GetWorldCorners(corners);
    float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    // A negative width means no clip is set. Otherwise the two rectangles are intersected: 0 to
    // 100 with a mask of 80 to 150 leaves 80 to 100.
    if (outer.z >= 0.0f) {
      x0 = std::max(x0, outer.x);
      y0 = std::max(y0, outer.y);
      x1 = std::min(x1, outer.x + outer.z);
      y1 = std::min(y1, outer.y + outer.w);
    }
    // Rectangles that do not meet must give width 0, as a negative one would read as no clip and
    // show everything beneath.
    batch.SetClip(Vector4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
  }
  for (Transform* c : t->children()) EmitCanvasTree(c, batch);
  batch.SetClip(outer);
}
