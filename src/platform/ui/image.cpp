/*
 * Copies the sprite rectangle's z and w into sizeDelta, changing nothing without a sprite.
 */
#include "platform/ui/image.hpp"

#include "platform/ui/rect_transform.hpp"

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeDelta({sprite->rect.z, sprite->rect.w});
}
