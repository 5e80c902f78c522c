#include <glm/gtc/matrix_transform.hpp>

#include "engine_interface/object.h"

namespace engine {

Mat4 Transform::localToWorld() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    Object* parent = owner_->parent();
    return parent ? parent->transform().localToWorld() * local : local;
}

Vec3 Transform::position() const {
    Object* parent = owner_->parent();
    return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    Object* parent = owner_->parent();
    return parent ? parent->transform().rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    Object* parent = owner_->parent();
    return parent ? parent->transform().lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 world) {
    Object* parent = owner_->parent();
    localPosition_ = parent ? parent->transform().inverseTransformPoint(world) : world;
}

void Transform::setRotation(Quat world) {
    Object* parent = owner_->parent();
    localRotation_ =
        glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * world : world);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

void Transform::rotate(Vec3 localEulerDegrees) {
    localRotation_ = glm::normalize(localRotation_ * quatFromEuler(localEulerDegrees));
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 up = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? Vec3(0, 0, 1) : worldUp;
    // Our forward is +Z: build the basis directly instead of glm's -Z convention.
    Vec3 right = glm::normalize(glm::cross(up, dir));
    Vec3 trueUp = glm::cross(dir, right);
    glm::mat3 basis(right, trueUp, dir);
    setRotation(glm::quat_cast(basis));
}

}  // namespace engine
