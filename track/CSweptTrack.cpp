/*
 * Carries the helpers that the circular and the elliptic pieces share. Mirroring first fills the
 * point array and then reflects the arc. MarkerAngle and StartAfterCut turn handle sizes and cut
 * offsets into angles, and ApplyCutNow builds a cut step and runs it at once.
 */
#include "track/CSweptTrack.h"

#include <cmath>

#include "model/CTool.h"
#include "model/Units.h"
#include "track/TrackPayloads.h"

int CSweptTrack::MirrorX(double c) {
    // The seven points must exist before the arc is mirrored.
    EnsurePoints();
    MirrorArcX(c, m_ptCentre, m_fStartAngle, m_fSweep);
    return 1;
}

int CSweptTrack::MirrorY(double c) {
    EnsurePoints();
    MirrorArcY(c, m_ptCentre, m_fStartAngle, m_fSweep);
    return 1;
}

double CSweptTrack::Margin() const {
    return LargestWidth() / 2.0;
}

double CSweptTrack::MarkerAngle(double radius) const {
    const double q = 60.0 * MarkerHandleSize() / radius;
    // For example, a handle of 10 at radius 1200 gives q = 0.5 and an angle of π/3. A radius too
    // small for asin, or zero, falls back to a quarter turn.
    return q >= -1.0 && q <= 1.0 ? 2.0 * std::asin(q) : kPi * 0.5;
}

double CSweptTrack::MarkerHandleSize() const {
    return m_pTool != nullptr ? m_pTool->m_fHandleSize : 10.0;
}

double CSweptTrack::StartAfterCut(double delta) const {
    const double start = m_fStartAngle + delta;
    // Only one turn is taken off, so the result is within a turn only while the start plus delta
    // stays under two turns.
    return start > kFullTurn ? start - kFullTurn : start;
}

int CSweptTrack::ApplyCutNow(double value, int groupStart) {
    CEditStep step(kStepCutTrack, this, groupStart);
    auto payload = std::make_unique<CutTrackPayload>();
    WriteCutData(*payload, value, 0.0);
    step.SetPayload(std::move(payload));
    return ApplyEditStep(&step);
}
