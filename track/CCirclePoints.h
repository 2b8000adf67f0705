#pragma once

#include "model/Geometry.h"

// The points a curve's rebuild puts on and beside its circle: its ends, its end markers and its
// rotation handle, each a sine and a cosine. The connection pass rebuilds a curve at every joint
// it makes there, from the values of the rebuild before; kept with those values, the points are
// worked out again only when one of them changed. Values are told apart by their bits, so that a
// kept point is always the one working it out gives (a start of -0 ends elsewhere than one of 0).
class CCirclePoints {
  public:
    struct Values {
        CDoublePoint centre;
        double radius;
        double start;
        double sweep;
        // The radius of the circle the rotation handle stands on.
        double handleRadius;
        // The handle size, by which the end markers stand in from the ends.
        double handleSize;
    };
    struct Points {
        CDoublePoint begin;
        CDoublePoint end;
        CDoublePoint beginMarker;
        CDoublePoint endMarker;
        CDoublePoint handle;
    };

    // The points for these values: those kept, or those `workOut` gives, kept from now on.
    template <class WorkOut>
    const Points& For(const Values& values, WorkOut workOut) {
        if (!m_known || !SameBits(values, m_values)) {
            m_points = workOut();
            m_values = values;
            m_known = true;
        }
        return m_points;
    }

  private:
    static bool SameBits(const Values& a, const Values& b);

    bool m_known = false;
    Values m_values{};
    Points m_points{};
};
