/*
 * A pose holds an offset and an angle relative to a parent. Composing with the parent rotates the
 * offset by the parent's angle, adds the parent's offset and sums the angles. Local points reach
 * world space through CPlacement, built from that composed pose. World points come back by
 * subtracting the composed offset and rotating by the negative composed angle. Angles convert by
 * plain addition or subtraction, then NormalizeAngle.
 */
#include "model/CPose.h"

#include "model/CPlacement.h"

namespace {

inline CDoublePoint Rotate(double u, double v, double angle) {
    const CDoublePoint turn = CosineAndSine(angle);
    // Example: (1, 0) comes out as (cos angle, sin angle).
    return {u * turn.x - v * turn.y, u * turn.y + v * turn.x};
}

}  // namespace

void CPose::Copy(const CPose& other) {
    x = other.x;
    y = other.y;
    angle = other.angle;
}

void CPose::Transform(const CPose& parent) {
    const CDoublePoint turned = Rotate(x, y, parent.angle);
    x = turned.x + parent.x;
    y = turned.y + parent.y;
    angle = angle + parent.angle;
}

CPose CPose::ComposedWith(const CPose& parent) const {
    CPose world;
    world.Copy(*this);
    world.Transform(parent);
    return world;
}

CDoublePoint CPose::LocalToWorld(const CPose& parent, double localX, double localY) const {
    return CPlacement(*this, parent).ToWorld(localX, localY);
}

CDoublePoint CPose::WorldToLocal(const CPose& parent, double worldX, double worldY) const {
    const CPose world = ComposedWith(parent);
    return Rotate(worldX - world.x, worldY - world.y, -world.angle);
}

double CPose::LocalToWorldAngle(const CPose& parent, double localAngle) const {
    return NormalizeAngle(localAngle + angle + parent.angle);
}

double CPose::WorldToLocalAngle(const CPose& parent, double worldAngle) const {
    return NormalizeAngle(worldAngle - angle - parent.angle);
}
