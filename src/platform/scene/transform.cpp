/*
 * Keeps an object's pose as local position, rotation and scale, and works out the world matrix and
 * rotation from them when they are read. A setter stores a local value and marks the subtree dirty
 * through Invalidate; the next read runs UpdateWorld, which brings the parents up to date first.
 * World-space setters convert through the parent and end in the local ones. Basis versions let a
 * node tell a parent that merely moved from one that turned or scaled.
 */
#include "platform/scene/transform.hpp"

#include <algorithm>

#include "platform/scene/game_object.hpp"

// Relies on a clean node having no dirty ancestor. Setters clear worldDirty_ before calling, so a
// watched node that is already dirty still reports each new change.
void Transform::Invalidate() {
  if (worldDirty_) return;  // a dirty node's whole subtree is already dirty and reported
  worldDirty_ = true;
  if (watchCount_ > 0 && changeListener_) changeListener_(this);
  for (Transform* c : children_) c->Invalidate();
}

// Counts watchers, so each true needs a matching false before reports stop.
void Transform::SetWatched(bool watched) { watchCount_ += watched ? 1 : -1; }

void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  if (parent_) {
    const Matrix4x4& pm = parent_->localToWorldMatrix();
    // If neither this basis nor the parent's has changed, only the translation is redone: with an
    // unturned parent at x = 5, scale 2 and local x = 3, world x is 2 * 3 + 5 = 11. The parent's
    // matrix is fetched above so that its version is current here.
    if (!basisDirty_ && parentBasisVersion_ == parent_->basisVersion_) {
      // The last column of the full product below, in the same order of operations.
      localToWorld_[3] = pm[0] * localPosition_.x + pm[1] * localPosition_.y + pm[2] * localPosition_.z + pm[3] * 1.0f;
    } else {
      localToWorld_ = pm * MakeTRS(localPosition_, localRotation_, localScale_);
      worldRotation_ = Quat::Normalize(parent_->rotation() * localRotation_);
      inverseRotationDirty_ = true;
      parentBasisVersion_ = parent_->basisVersion_;
      // Tells the children, at their next update, that their own basis is stale.
      ++basisVersion_;
    }
  } else if (!basisDirty_) {
    localToWorld_[3] = Vector4(localPosition_, 1.0f);
  } else {
    localToWorld_ = MakeTRS(localPosition_, localRotation_, localScale_);
    worldRotation_ = localRotation_;
    inverseRotationDirty_ = true;
    ++basisVersion_;
  }
  basisDirty_ = false;
  worldDirty_ = false;
  inverseDirty_ = true;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  worldDirty_ = false;
  Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing here keeps repeated Rotate calls from drifting off unit length.
  localRotation_ = Quat::Normalize(q);
  basisDirty_ = true;
  worldDirty_ = false;
  Invalidate();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  basisDirty_ = true;
  worldDirty_ = false;
  Invalidate();
}

Vector3 Transform::localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

const Matrix4x4& Transform::worldToLocalMatrix() const {
  // Must come before the flag test, because refreshing the matrix is what sets inverseDirty_.
  const Matrix4x4& m = localToWorldMatrix();
  if (inverseDirty_) {
    worldToLocal_ = glm::inverse(m);
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

const Quaternion& Transform::inverseRotation() const {
  const Quaternion& r = rotation();
  if (inverseRotationDirty_) {
    inverseRotation_ = Quat::Inverse(r);
    inverseRotationDirty_ = false;
  }
  return inverseRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? parent_->inverseRotation() * q : q);
}

Vector3 Transform::eulerAngles() const { return Quat::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }
void Transform::SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f, Vec3::up)); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quat::Inverse(rotation()) * d; }

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& euler, Space space) {
  Quaternion q = Quat::Euler(euler);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    // Multiplying on the left turns about the world axes; on the right, as above, about the
    // object's own.
    SetRotation(q * rotation());
  }
}

void Transform::Translate(const Vector3& delta, Space space) {
  if (space == Space::Self) {
    // The delta is rotated but not scaled, so its length is in world units in both spaces.
    SetPosition(position() + TransformDirection(delta));
  } else {
    SetPosition(position() + delta);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose has to be read while the old parent is still linked.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    localRotation_ = parent_ ? Quat::Normalize(Quat::Inverse(parent_->rotation()) * wr) : wr;
    // Divides per axis: world scale 2 under a parent of scale 4 becomes 0.5. A zero parent axis
    // keeps the world value, avoiding a division by zero.
    localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  // Forced because the new parent's version number may happen to equal the one stored from the old
  // parent.
  basisDirty_ = true;
  worldDirty_ = false;
  Invalidate();
  if (gameObject()) gameObject()->RefreshHierarchyActive();
}

// Walks a path such as "a/b" one level at a time; an empty path gives this node. The first child
// with a matching name is taken without backtracking, so a later twin is not searched.
Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : node->children_) {
      if (c->gameObject() && c->gameObject()->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after removal: with three children, index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// A node counts as its own child here; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}
