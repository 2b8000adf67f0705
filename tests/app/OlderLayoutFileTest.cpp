/*
 * Checks that layout files in older versions, built from numbered records by OlderLayoutFile, are
 * read back field by field. Read runs the document's own Serialize over an in-memory archive of
 * the bytes. ExpectOlderObject checks the fields every object shares and its point array, then
 * hands the object to the drawing, track, scenery and group checkers, each of which acts only on
 * its own classes. Each expectation names the object's number and a field index given to the Older
 * helpers, so a failure points at one field of one record. The tests read versions 1, 6 and 7
 * directly, open and save a version 6 file through the program, and open records whose points were
 * left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/CArc.h"
#include "drawing/CBMP.h"
#include "drawing/CBoxMeasure.h"
#include "drawing/CLine.h"
#include "drawing/CLineMeasure.h"
#include "drawing/CPolygon.h"
#include "drawing/CRoundBox.h"
#include "drawing/CSizeAngle.h"
#include "drawing/CSizeLine.h"
#include "drawing/CSpline.h"
#include "drawing/CTextBox.h"
#include "model/CCVNDoc.h"
#include "model/CGroup.h"
#include "platform/base/CStringTable.h"
#include "resources/StringTable.h"
#include "terrain/CMount.h"
#include "tests/app/PlanInProgram.h"
#include "tests/model/OlderLayoutFile.h"
#include "tests/model/OlderLayoutFileRecords.h"
#include "tests/support/FileBytes.h"
#include "track/CArcTrack.h"
#include "track/CCircTrack.h"
#include "track/CSplineTrack.h"
#include "track/CTrack.h"
#include "view3d/C3D.h"
#include "view3d/CCamera.h"
#include "view3d/CSprite.h"

// Layouts saved by the first versions, built byte by byte: every object reads its own fields,
// with the outline points those versions did not yet keep in the point array added as zeros,
// and the objects after it read theirs.

namespace {

// Versions below this one take the older point layout in ExpectedPoints; from this version on, the
// record's points are expected as they stand.
constexpr int kOutlineVersion = 7;

// Adds to the plan fixture a reader that parses raw bytes with no file on disk and no program
// window.
class OlderLayoutFileInProgram : public PlanInProgram {
  protected:
    // The layout read from the bytes by the document's reader, every byte of them.
    std::unique_ptr<CCVNDoc> Read(const std::vector<BYTE>& bytes) {
        auto layout = std::make_unique<CCVNDoc>();
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        // Setting the document on the archive lets any reading code that looks up the archive's
        // document find this layout.
        ar.m_pDocument = layout.get();
        layout->Serialize(ar);
        // Every byte must be consumed, so a record that reads too few or too many bytes fails
        // here, or in the records that follow it.
        EXPECT_EQ(ar.BytesRemaining(), 0u);
        return layout;
    }
};

// The classes whose records, before kOutlineVersion, kept two points of their own ahead of the
// outline points.
bool RepeatsOutline(const std::string& className) {
    return className == "CTextBox" || className == "CBMP" || className == "CLineMeasure" ||
           className == "CBoxMeasure" || className == "CSizeLine" || className == "CSizeAngle" ||
           className == "CSprite" || className == "CCamera";
}

// The indices in the widened point array that the record's points overwrite. For a CLineMeasure
// the array starts as {P10, P11, 0, 0, 0, 0, 0} and only indices 1 and 2 are replaced, giving
// {P10, P1, P2, 0, 0, 0, 0}.
std::vector<int> RecordOrder(const std::string& className) {
    if (className == "CLineMeasure")
        return {1, 2};
    if (className == "CBoxMeasure" || className == "CSizeLine")
        return {1, 2, 3, 4};
    if (className == "CCamera")
        return {0, 1, 2, 3, 4, 5};
    return {0, 1, 2, 3, 4};
}

// The point array once read: an older outline class has its two own points, then five zero
// points (six for a camera), and its record's points over them.
std::vector<CDoublePoint> ExpectedPoints(const std::string& className, int number, int version) {
    // By default the array is simply the record's points, index 0 to count - 1, for the class and
    // version.
    const int count = OlderPointCount(className, version);
    std::vector<CDoublePoint> points;
    for (int index = 0; index < count; ++index) points.push_back(OlderPoint(number, index));
    if (version < kOutlineVersion && RepeatsOutline(className)) {
        points = {OlderPoint(number, 10), OlderPoint(number, 11)};
        // A camera grows from two entries to eight. RecordOrder then writes indices 0 to 5, so
        // both of its own points are overwritten and only indices 6 and 7 stay at their default
        // value.
        points.resize(points.size() + (className == "CCamera" ? 6 : 5));
        for (int index : RecordOrder(className)) points[index] = OlderPoint(number, index);
    }
    // Older 3D shapes take their four outline corners from record points 5 to 8. This needs at
    // least nine points.
    if (version < kOutlineVersion && className == "C3D")
        for (int index = 1; index <= 4; ++index) points[index] = points[index + 4];
    // The corners go around the rectangle from the two stored corners. With A = (0, 0) and B = (4,
    // 2), points 1 to 4 become (0, 0), (0, 2), (4, 2), (4, 0).
    if (className == "CBox" || className == "CRoundBox") {
        const CDoublePoint a = OlderCornerA(number), b = OlderCornerB(number);
        points[1] = a;
        points[2] = {a.x, b.y};
        points[3] = b;
        points[4] = {b.x, a.y};
    }
    if (className == "CSketch" || className == "CPolygon" || className == "CBenchwork" ||
        className == "CMount") {
        // The left and top edges are the negated values 20 and 21, the same values the sketch
        // check below expects for m_fReferenceX1. This needs at least nine points.
        const double left = -OlderValue(number, 20), top = -OlderValue(number, 21);
        const double right = OlderValue(number, 22), bottom = OlderValue(number, 23);
        points[5] = {left, top};
        points[6] = {right, top};
        points[7] = {right, bottom};
        points[8] = {left, bottom};
    }
    return points;
}

// The height is stored negated; weight, italic and face are the same for every record.
void ExpectFont(const LOGFONT& font, int number) {
    EXPECT_EQ(font.lfHeight, -OlderInt(number, 29));
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_STREQ(font.lfFaceName, "Arial");
}

// Checks the fields every track piece reads; the length check depends on the piece's class.
void ExpectTrackPart(CParTrack& track, int number, int version) {
    EXPECT_EQ(track.m_fGauge, OlderValue(number, 30));
    EXPECT_EQ(track.m_fRoadbedHeight, OlderValue(number, 34));
    EXPECT_EQ(track.m_crRail, static_cast<COLORREF>(OlderInt(number, 35)));
    EXPECT_EQ(track.m_bBeginConnected, 1);
    EXPECT_EQ(track.m_fEndElevation, OlderValue(number, 39));
    EXPECT_EQ(track.m_ptBegin, (CDoublePoint{OlderValue(number, 40), OlderValue(number, 41)}));
    EXPECT_EQ(track.m_ptEndMarker, (CDoublePoint{OlderValue(number, 46), OlderValue(number, 47)}));
    EXPECT_EQ(track.m_strRoadbedTexture, ("Roadbed " + std::to_string(number) + ".bmp").c_str());
    EXPECT_EQ(track.m_nStyle, 1);
    // No arc or spline has the stored marker for its length: theirs are measured again.
    if (track.IsKindOf(RUNTIME_CLASS(CArcTrack)) || track.IsKindOf(RUNTIME_CLASS(CSplineTrack))) {
        const double read = track.m_fLength;
        track.RecomputeLength();
        EXPECT_EQ(read, track.m_fLength);
        // The length read equals a fresh measurement and differs from the stored field, so it was
        // measured again rather than kept.
        EXPECT_NE(read, OlderValue(number, 48));
    } else {
        EXPECT_EQ(track.m_fLength, OlderValue(number, 48));
    }
    // Before version 8 the tunnel width is expected to be twice the gauge; later versions are not
    // checked for it here.
    if (version < 8) {
        EXPECT_EQ(track.m_fTunnelWidth, 2.0 * OlderValue(number, 30));
    }
}

// The chain stops at the first class that matches, so a class that also matches an earlier branch
// gets only that branch's checks.
void ExpectDrawingFields(CPaint& object, int number) {
    if (auto* line = dynamic_cast<CLine*>(&object)) {
        EXPECT_EQ(line->m_ptStart, (CDoublePoint{OlderValue(number, 20), OlderValue(number, 21)}));
        EXPECT_EQ(line->m_ptEnd, (CDoublePoint{OlderValue(number, 22), OlderValue(number, 23)}));
    } else if (auto* round = dynamic_cast<CRoundBox*>(&object)) {
        EXPECT_EQ(round->m_fRadius, OlderValue(number, 20));
        EXPECT_EQ(round->m_fReferenceY3, OlderValue(number, 24));
    } else if (auto* arc = dynamic_cast<CArc*>(&object)) {
        EXPECT_EQ(arc->m_ptCentre, (CDoublePoint{OlderValue(number, 20), OlderValue(number, 21)}));
        EXPECT_EQ(arc->m_fRadiusY, OlderValue(number, 23));
        EXPECT_EQ(arc->m_fSweep, OlderAngle(number, 24));
        EXPECT_EQ(arc->m_fStartAngle, OlderAngle(number, 25));
        EXPECT_EQ(arc->m_bOval, 1);
    } else if (auto* sketch = dynamic_cast<CSketch*>(&object)) {
        // Negated like the left edge of the outline built in ExpectedPoints.
        EXPECT_EQ(sketch->m_fReferenceX1, -OlderValue(number, 20));
        EXPECT_EQ(sketch->m_fReferenceY2, OlderValue(number, 23));
        if (auto* polygon = dynamic_cast<CPolygon*>(&object)) {
            EXPECT_EQ(polygon->m_fPerimeter, OlderValue(number, 24));
        }
    } else if (auto* spline = dynamic_cast<CSpline*>(&object)) {
        EXPECT_EQ(spline->m_fReferenceX1, OlderValue(number, 20));
        EXPECT_EQ(spline->m_fLength, OlderValue(number, 24));
    } else if (auto* text = dynamic_cast<CTextBox*>(&object)) {
        EXPECT_EQ(text->m_strText, ("Text " + std::to_string(number)).c_str());
        EXPECT_EQ(text->m_crText, static_cast<COLORREF>(OlderInt(number, 20)));
        ExpectFont(text->m_fontRecord, number);
    } else if (auto* sprite = dynamic_cast<CSprite*>(&object)) {
        EXPECT_EQ(sprite->m_strImage, ("Tree " + std::to_string(number) + ".bmp").c_str());
        EXPECT_EQ(sprite->m_strMask, ("Tree " + std::to_string(number) + ".msk").c_str());
        EXPECT_EQ(sprite->m_fElevation, OlderValue(number, 20));
        EXPECT_EQ(sprite->m_bGrouped, 1);
    } else if (auto* picture = dynamic_cast<CBMP*>(&object)) {
        EXPECT_EQ(picture->m_strFile, ("Picture " + std::to_string(number) + ".bmp").c_str());
    } else if (auto* measure = dynamic_cast<CLineMeasure*>(&object)) {
        ExpectFont(measure->m_labelFont.Description(), number);
    } else if (auto* area = dynamic_cast<CBoxMeasure*>(&object)) {
        ExpectFont(area->m_labelFont.Description(), number);
    } else if (auto* size = dynamic_cast<CSizeLine*>(&object)) {
        ExpectFont(size->m_labelFont.Description(), number);
    } else if (auto* angle = dynamic_cast<CSizeAngle*>(&object)) {
        ExpectFont(angle->m_labelFont.Description(), number);
    }
}

// Leaves anything that is not a track piece alone; the shared track fields are checked before the
// fields of each kind of track.
void ExpectTrackFields(CPaint& object, int number, int version) {
    auto* track = dynamic_cast<CParTrack*>(&object);
    if (track == nullptr)
        return;
    ExpectTrackPart(*track, number, version);
    if (auto* straight = dynamic_cast<CTrack*>(&object)) {
        EXPECT_EQ(straight->m_ptFirst, (CDoublePoint{OlderValue(number, 20), OlderValue(number, 21)}));
        EXPECT_EQ(straight->m_ptSecond, (CDoublePoint{OlderValue(number, 22), OlderValue(number, 23)}));
    } else if (auto* arc = dynamic_cast<CArcTrack*>(&object)) {
        EXPECT_EQ(arc->m_fRadiusX, OlderValue(number, 22));
        EXPECT_EQ(arc->m_fStartAngle, OlderAngle(number, 25));
    } else if (auto* curve = dynamic_cast<CCircTrack*>(&object)) {
        EXPECT_EQ(curve->m_ptCentre, (CDoublePoint{OlderValue(number, 20), OlderValue(number, 21)}));
        EXPECT_EQ(curve->m_fRadius, OlderValue(number, 22));
        EXPECT_EQ(curve->m_fStartAngle, OlderAngle(number, 24));
    } else if (auto* spline = dynamic_cast<CSplineTrack*>(&object)) {
        EXPECT_EQ(spline->m_fBoundsMinX, OlderValue(number, 20));
        EXPECT_EQ(spline->m_fBoundsMinY, OlderValue(number, 23));
    }
}

// The mount check is a separate if and not part of the chain, so it also runs when an earlier
// branch has matched.
void ExpectSceneryFields(CPaint& object, int number, int version) {
    if (auto* shape = dynamic_cast<C3D*>(&object)) {
        EXPECT_EQ(shape->m_strModelFile, ("Model " + std::to_string(number) + ".3ds").c_str());
        EXPECT_EQ(shape->m_fHeight, OlderValue(number, 20));
        EXPECT_EQ(shape->m_fElevation, OlderValue(number, 21));
        EXPECT_EQ(shape->m_bGrouped, 1);
        EXPECT_EQ(shape->GetOrientation().m[3][3], static_cast<float>(number) + 0.25f * 15);
        EXPECT_EQ(shape->m_bExcludeFromConforming, 0);
    } else if (auto* camera = dynamic_cast<CCamera*>(&object)) {
        EXPECT_EQ(camera->m_nReserved1, OlderInt(number, 20));
        EXPECT_EQ(camera->m_nReserved2, OlderInt(number, 21));
        ExpectFont(camera->m_labelFont.Description(), number);
        // Version 1 predates the stored height and expects the default; versions 6 and 7 read
        // field 22.
        EXPECT_EQ(camera->m_fHeight, version >= 3 ? OlderValue(number, 22) : CCamera::kDefaultHeight);
    } else if (auto* bench = dynamic_cast<CBenchwork*>(&object)) {
        EXPECT_EQ(bench->m_strTexture, ("Bench " + std::to_string(number) + ".bmp").c_str());
        EXPECT_EQ(bench->m_fElevation, OlderValue(number, 25));
        EXPECT_EQ(bench->m_fThickness, OlderValue(number, 26));
        EXPECT_EQ(bench->m_bUncheckedOutline, 1);
    }
    if (auto* terrain = dynamic_cast<CMount*>(&object)) {
        // The stored spacing lies beyond what the properties page allows, and is held to it.
        EXPECT_EQ(terrain->m_fGridSpacing, std::min(OlderValue(number, 27), CMount::kLargestSpacing));
        EXPECT_EQ(terrain->m_fElastic, 0.5);
        EXPECT_EQ(terrain->m_crGrid, static_cast<COLORREF>(OlderInt(number, 28)));
        EXPECT_EQ(terrain->m_fTextureScale, 20.0);
        EXPECT_EQ(terrain->m_bFixedBorder, 1);
        // The count is asserted first so that indexing entry 1 stays in range.
        ASSERT_EQ(terrain->m_loadedEdits.GetCount(), 2);
        EXPECT_EQ(terrain->m_loadedEdits[1].dz, 50.0f);
    }
}

// Declared ahead because the group check calls back into it for the group's member.
void ExpectOlderObject(CPaint* object, const std::string& className, int number, int version);

void ExpectGroupFields(CPaint& object, int number, int version) {
    auto* group = dynamic_cast<CGroup*>(&object);
    if (group == nullptr)
        return;
    EXPECT_EQ(group->m_fFrameWidth, OlderValue(number, 20));
    EXPECT_EQ(group->m_fFrameHeight, OlderValue(number, 21));
    EXPECT_EQ(group->m_nPriceMode, CGroup::kPriceFixed);
    ASSERT_EQ(group->m_members.size(), 1u);
    // A group's single member is a line numbered 100 above the group and read in the same version.
    ExpectOlderObject(group->m_members.front(), "CLine", 100 + number, version);
}

// A failed ASSERT returns from this check only, so the caller's loop goes on to the next object.
void ExpectOlderObject(CPaint* object, const std::string& className, int number, int version) {
    SCOPED_TRACE(className + " " + std::to_string(number));
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->GetClassName(), className.c_str());
    EXPECT_EQ(object->m_strName, OlderName(number).c_str());
    EXPECT_EQ(object->m_strNote, ("Note " + std::to_string(number)).c_str());
    EXPECT_EQ(object->m_fQuantity, OlderValue(number, 6));
    EXPECT_EQ(object->m_nLayer, OlderLayer(number));
    EXPECT_EQ(object->m_pen.color, static_cast<COLORREF>(OlderInt(number, 10)));
    EXPECT_EQ(object->m_pose.y, OlderValue(number, 13));
    EXPECT_EQ(object->m_pose.angle, OlderAngle(number, 14));
    EXPECT_EQ(object->m_fMaxY, OlderValue(number, 18));
    EXPECT_EQ(object->m_crFill, static_cast<COLORREF>(OlderInt(number, 19)));
    const std::vector<CDoublePoint> points = ExpectedPoints(className, number, version);
    // The size is asserted first so that the loop below never indexes past the expected points.
    ASSERT_EQ(object->m_points.GetSize(), static_cast<int>(points.size()));
    for (int index = 0; index < object->m_points.GetSize(); ++index)
        EXPECT_EQ(object->m_points[index], points[static_cast<size_t>(index)]) << "point " << index;
    ExpectDrawingFields(*object, number);
    ExpectTrackFields(*object, number, version);
    ExpectSceneryFields(*object, number, version);
    ExpectGroupFields(*object, number, version);
}

}  // namespace

// Versions 1 and 6 lie below kOutlineVersion and 7 does not; version 1 also lies below 3, where
// the camera's default height applies.
TEST_F(OlderLayoutFileInProgram, EveryClassReadsItsRecordInVersionsOneSixAndSeven) {
    std::vector<std::string> classes = OlderRecordClasses();
    // A line after them all: the last record must end where the next begins too.
    classes.push_back("CLine");
    for (int version : {1, 6, 7}) {
        SCOPED_TRACE(version);
        // The picture and the 3D bitmap name files that are not there; the terrain's spacing
        // is held.
        const std::size_t boxesBefore = host.MessageBoxes().size();
        // One answer is queued for each of the four boxes expected below.
        for (int box = 0; box < 4; ++box) host.AnswerMessageBox(IDOK);
        const std::unique_ptr<CCVNDoc> layout = Read(OlderLayoutFile(version, {}, classes));
        std::vector<CString> texts;
        // Only the boxes raised while reading this version are gathered, starting at the count
        // taken before it.
        for (std::size_t box = boxesBefore; box < host.MessageBoxes().size(); ++box)
            texts.push_back(host.MessageBoxes()[box].text);
        EXPECT_EQ(texts,
                  (std::vector<CString>{
                      "Could not read file Picture 10.bmp", "Could not create file Picture 10.bmp",
                      "Could not read file Tree 19.bmp", CStringTable::Text(IDS_TERRAIN_SPACING_HELD)}));
        EXPECT_EQ(layout->m_nFileVersion, version);
        // The root group is expected with no frame and automatic pricing, unlike the member group
        // records checked by ExpectGroupFields.
        EXPECT_EQ(layout->m_rootGroup.m_fFrameWidth, 0.0);
        EXPECT_EQ(layout->m_rootGroup.m_nPriceMode, CGroup::kPriceAutomatic);
        ASSERT_EQ(layout->m_rootGroup.m_members.size(), classes.size());
        // Numbers start at 1 and follow the order of the members, so member k was built from
        // record k of the class list.
        int number = 1;
        for (CPaint* member : layout->m_rootGroup.m_members) {
            ExpectOlderObject(member, classes[static_cast<size_t>(number - 1)], number, version);
            ++number;
        }
    }
}

TEST_F(OlderLayoutFileInProgram, AVersionSixLayoutOpensWithItsObjectsAndSavesThem) {
    const std::vector<std::string> classes = {"CCamera", "CBox", "CTextBox"};
    const std::filesystem::path older = folder / "older.cvn";
    WriteFileBytes(older, OlderLayoutFile(6, {}, classes));
    auto* opened = dynamic_cast<CCVNDoc*>(app.OpenDocumentFile(older.c_str()));
    ASSERT_NE(opened, nullptr);
    // None of these three classes names a missing file or holds a spacing out of range, so no box
    // appears.
    EXPECT_TRUE(host.MessageBoxes().empty());
    ASSERT_EQ(opened->m_rootGroup.m_members.size(), 3u);
    auto* camera = dynamic_cast<CCamera*>(opened->m_rootGroup.m_members.front());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->m_strName, OlderName(1).c_str());
    EXPECT_EQ(camera->m_points[2], OlderPoint(1, 2));
    // Version 6 is at least 3, so the stored height is read.
    EXPECT_EQ(camera->m_fHeight, OlderValue(1, 22));

    const std::filesystem::path saved = folder / "saved.cvn";
    ASSERT_TRUE(opened->OnSaveDocument(saved.c_str()));
    opened->OnCloseDocument();
    host.RunUntilIdle();
    auto* reopened = dynamic_cast<CCVNDoc*>(app.OpenDocumentFile(saved.c_str()));
    ASSERT_NE(reopened, nullptr);
    // Saving writes version 17 whatever version was opened, so the reopened file is read in that
    // version.
    EXPECT_EQ(reopened->m_nFileVersion, 17);
    std::vector<CString> names;
    for (CPaint* member : reopened->m_rootGroup.m_members) names.push_back(member->GetClassName());
    EXPECT_EQ(names, (std::vector<CString>{"CCamera", "CBox", "CTextBox"}));
    auto* text = dynamic_cast<CTextBox*>(reopened->m_rootGroup.m_members.back());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_strText, "Text 3");
    // A text box's record points fill indices 0 to 4, so point 4 keeps its stored value through
    // the save and the reopening.
    EXPECT_EQ(text->m_points[4], OlderPoint(3, 4));
}

// A version 17 file in which the four named classes were written without their point arrays.
TEST_F(OlderLayoutFileInProgram, BoxesAndSplinesWithNoPointsGetThemBackAsTheOtherClassesDo) {
    const std::vector<std::string> classes = {"CBox", "CRoundBox", "CSpline", "CSplineTrack", "CLine"};
    const std::filesystem::path path = folder / "pointless.cvn";
    WriteFileBytes(
        path, OlderLayoutFileWithoutPoints(17, classes, {"CBox", "CRoundBox", "CSpline", "CSplineTrack"}));
    // One answer is queued for the single box expected.
    host.AnswerMessageBox(IDOK);
    auto* opened = dynamic_cast<CCVNDoc*>(app.OpenDocumentFile(path.c_str()));
    ASSERT_NE(opened, nullptr);
    // A spline track with no segment has no length, whatever its record says.
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes().front().text,
              ("Values that could not be used as stored were mended:\nTrack \"" + OlderName(4) +
               "\": length measured again from its shape")
                  .c_str());
    const std::vector<CPaint*> members(opened->m_rootGroup.m_members.begin(),
                                       opened->m_rootGroup.m_members.end());
    ASSERT_EQ(members.size(), classes.size());
    // The corners come from the two stored corner points.
    for (int box : {0, 1}) {
        // Members 0 and 1 were built from records 1 and 2.
        EXPECT_EQ(members[box]->m_points[1], OlderCornerA(box + 1));
        EXPECT_EQ(members[box]->m_points[3], OlderCornerB(box + 1));
    }
    EXPECT_EQ(members[0]->m_points.GetSize(), CBox::kPointCount);
    EXPECT_EQ(members[1]->m_points.GetSize(), CRoundBox::kRoundPointCount);
    EXPECT_EQ(dynamic_cast<CRoundBox&>(*members[1]).m_fRadius, OlderValue(2, 20));
    // Its tangent points, which the record does not hold, come from its corners and radius.
    const std::unique_ptr<CPaint> measured(members[1]->Clone());
    measured->MeasureShape();
    for (int i = CBox::kPointCount; i < CRoundBox::kRoundPointCount; ++i)
        EXPECT_EQ(members[1]->m_points[i], measured->m_points[i]);
    // The curves start again without a segment, as new ones do.
    EXPECT_EQ(members[2]->m_points.GetSize(), CSpline::kFirstNode + 1);
    EXPECT_EQ(dynamic_cast<CSpline&>(*members[2]).m_fLength, OlderValue(3, 24));
    EXPECT_EQ(members[3]->m_points.GetSize(), CSplineTrack::kFirstKnot + 1);
    EXPECT_EQ(dynamic_cast<CSplineTrack&>(*members[3]).m_fBoundsMaxX, OlderValue(4, 22));
    // The stored length is dropped as the message says, because no segment is left to measure.
    EXPECT_EQ(dynamic_cast<CSplineTrack&>(*members[3]).m_fLength, 0.0);
    EXPECT_EQ(dynamic_cast<CLine&>(*members[4]).m_ptEnd,
              (CDoublePoint{OlderValue(5, 22), OlderValue(5, 23)}));
}
