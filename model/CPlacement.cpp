/*
 * Holds a pose composed with its parent, plus the cosine and sine of the composed angle.
 */
#include "model/CPlacement.h"

CPlacement::CPlacement(const CPose& own, const CPose& parent) : m_world(own.ComposedWith(parent)) {
    const CDoublePoint turn = CosineAndSine(m_world.angle);
    m_cos = turn.x;
    m_sin = turn.y;
}
