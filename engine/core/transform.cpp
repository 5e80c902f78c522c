/*
 * Keeps position, rotation and scale relative to the parent and works out world values on demand.
 * Setters store local values and call changed(); readers go through refreshWorld, which rebuilds
 * the cached world values only when they are stale, parents first. World setters convert into the
 * parent's space before storing.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine_interface/object.h"

namespace engine {

// The children's world values are built on this one's, so they are told as well.
void Transform::markStale() {
    worldStale_ = true;
    for (Object* child : owner_->children())
        child->transform().changed();
}

void Transform::refreshWorld() const {
    if (!worldStale_) return;
    // Scale applies first, then rotation, then translation.
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    if (Object* parent = owner_->parent()) {
        const Transform& p = parent->transform();
        p.refreshWorld();
        worldMatrix_ = p.worldMatrix_ * local;
        worldRotation_ = p.worldRotation_ * localRotation_;
        // Multiplied axis by axis, without regard to rotation. Under a parent scaled (2, 1, 1), a
        // child turned 90 degrees about Z still reports (2, 1, 1), although it is its own Y axis
        // that gets stretched.
        worldScale_ = p.worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

Mat4 Transform::localToWorld() const {
    refreshWorld();
    return worldMatrix_;
}

Vec3 Transform::position() const {
    Object* parent = owner_->parent();
    // Needs only the parent's matrix, so this transform's own cache is not rebuilt.
    return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    refreshWorld();
    return worldScale_;
}

void Transform::setPosition(Vec3 world) {
    Object* parent = owner_->parent();
    // Needs a parent matrix that has an inverse, so no zero scale above this object.
    localPosition_ = parent ? parent->transform().inverseTransformPoint(world) : world;
    changed();
}

void Transform::setRotation(Quat world) {
    Object* parent = owner_->parent();
    // World rotation is parent times local, so local is the parent's inverse times world.
    // Normalising keeps rounding errors from building up.
    localRotation_ =
        glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * world : world);
    changed();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

void Transform::rotate(Vec3 localEulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    localRotation_ = glm::normalize(localRotation_ * quatFromEuler(localEulerDegrees));
    changed();
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // Looking straight along worldUp would make the cross product below zero and its normalised
    // form NaN. With up (0, 1, 0) and a target overhead, +Z takes its place.
    Vec3 up = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? Vec3(0, 0, 1) : worldUp;
    // Our forward is +Z: build the basis directly instead of glm's -Z convention.
    Vec3 right = glm::normalize(glm::cross(up, dir));
    Vec3 trueUp = glm::cross(dir, right);
    glm::mat3 basis(right, trueUp, dir);
    setRotation(glm::quat_cast(basis));
}

}  // namespace engine
