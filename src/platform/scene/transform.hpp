#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"

/// Position, rotation and scale of a GameObject relative to its parent.
/// World values are cached and recomputed lazily; writing any value invalidates the subtree.
class Transform : public Component {
 public:
  enum class Space { World, Self };

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  /// The rotation is normalised on write.
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  /// Local Euler angles in degrees, each in [0, 360).
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& e);

  // The world pose getters are inline: a frame reads them hundreds of thousands of times.
  Vector3 position() const { return Vector3(localToWorldMatrix()[3]); }
  void SetPosition(const Vector3& p);
  Quaternion rotation() const {
    if (worldDirty_) UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& e);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  /// Product of the scales up the chain (exact without rotated non-uniform parents).
  Vector3 lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
  }

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;
  /// Turns the transform so its forward faces the direction (world).
  void SetForward(const Vector3& f);

  const Matrix4x4& localToWorldMatrix() const {
    if (worldDirty_) UpdateWorld();
    return localToWorld_;
  }
  /// Kept until the world pose changes: a shot's pool parent is asked for it on every move.
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) { LookAt(target.position(), worldUp); }
  /// Rotates by Euler angles in degrees, in local (Self) or world axes.
  void Rotate(const Vector3& euler, Space space = Space::Self);
  void Translate(const Vector3& delta, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  /// Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Child by name, or by a path "a/b/c" of names; nullptr when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  /// Moves this child to that place among its siblings (held to the places there are); a later
  /// place draws later.
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() - 1 : 0); }
  bool IsChildOf(const Transform* ancestor) const;

  /// Physics marks the transforms it mirrors; a change to one of them (or an ancestor) is
  /// reported once through ChangeListener until its world pose is read again.
  void SetWatched(bool watched);
  using ChangeListener = void (*)(Transform*);
  static void SetChangeListener(ChangeListener listener) { changeListener_ = listener; }

 private:
  void Invalidate();
  void UpdateWorld() const;
  /// Kept until the world rotation changes: a steering shot's pool parent is asked for it on
  /// every turn.
  const Quaternion& inverseRotation() const;

  Vector3 localPosition_{0.0f};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  int watchCount_ = 0;
  mutable bool worldDirty_ = true;
  mutable Matrix4x4 localToWorld_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Quaternion inverseRotation_{1, 0, 0, 0};
  mutable bool inverseRotationDirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable Matrix4x4 worldToLocal_{1.0f};
  // A shot moves every frame and seldom turns: while neither its rotation, scale nor parent
  // changed, and its parent's basis is the one it was built on, only the translation is redone.
  mutable bool basisDirty_ = true;
  mutable uint64_t basisVersion_ = 0;        // counts full updates; children compare against it
  mutable uint64_t parentBasisVersion_ = 0;  // the parent's count at this node's last full update
  static inline ChangeListener changeListener_ = nullptr;
};
