#include "model/CPlacement.h"

#include <cmath>

CPlacement::CPlacement(const CPose& own, const CPose& parent) : m_world(own.ComposedWith(parent)) {
    // One angle in a local, so that both come from one sincos. Unturned, the cosine and sine
    // of the zero are exact, the sine keeping the zero's sign.
    const double angle = m_world.angle;
    m_cos = angle == 0.0 ? 1.0 : std::cos(angle);
    m_sin = angle == 0.0 ? angle : std::sin(angle);
}
