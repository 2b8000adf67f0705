#include "tests/app/LayoutInVersion.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/model/OlderLayoutFileWriter.h"

namespace {

// The fields of a record in the order the program writes them, one letter a field: d double,
// i int, f float, b byte, s string, F font record, O an object record, E terrain edits, G a
// group's members. A number before a letter is the first version that holds that field.
const std::string kFont = "iiiiibbbbbbbbs";
// The common part up to its corner points, and after them up to its point array.
const std::string kCommonHead = "ssssssdids" + std::string(18, 'i') + "ddd";
const std::string kCommonTail = "ddddii2s";
const std::string kTrackPart = "16i15idddddiiiiidiiddddddddddssid8d8d8s12i12s";
const std::string kBenchwork = "dddddsdd11i";

const std::map<std::string, std::string>& OwnFields() {
    static const std::map<std::string, std::string> fields = {
        {"CLine", "dddd"},
        {"CBox", ""},
        {"CRoundBox", "ddddd"},
        {"CArc", "ddddddi"},
        {"CSketch", "dddd"},
        {"CPolygon", "ddddd"},
        {"CSpline", "ddddd"},
        {"CTextBox", std::string(10, 'd') + "iisiF"},
        {"CBMP", "s" + std::string(10, 'd')},
        {"CLineMeasure", "ddddF"},
        {"CBoxMeasure", std::string(8, 'd') + "F"},
        {"CSizeLine", std::string(8, 'd') + "F"},
        {"CSizeAngle", std::string(10, 'd') + "F"},
        {"CParTrack", kTrackPart},
        {"CTrack", kTrackPart + "dddd"},
        {"CArcTrack", kTrackPart + "dddddd"},
        {"CCircTrack", kTrackPart + "ddddd"},
        {"CSplineTrack", kTrackPart + "dddd"},
        {"CSprite", "ssd" + std::string(10, 'd') + "iii"},
        {"C3D", "ssddiii" + std::string(16, 'f') + "17i"},
        {"CCamera", std::string(12, 'd') + "iiF3d"},
        {"CBenchwork", kBenchwork},
        {"CMount", kBenchwork + "ddii9d10i11iE"},
        {"CGroup", "ddiiiiiG"},
    };
    return fields;
}

constexpr int kVersionOutlinePoints = 7;
constexpr int kVersionStoredCorners = 16;

// Before the outline points were kept, the reader adds one zero point for each that a record
// repeats, and sets them from the record.
int AddedOutlinePoints(const std::string& className) {
    static const std::map<std::string, int> added = {
        {"CTextBox", 5},  {"CBMP", 5},       {"CLineMeasure", 5}, {"CBoxMeasure", 5},
        {"CSizeLine", 5}, {"CSizeAngle", 5}, {"CSprite", 5},      {"CCamera", 6}};
    const auto found = added.find(className);
    return found == added.end() ? 0 : found->second;
}

// Reads the saved layout one field at a time as the current version holds it, and writes each
// field the older version holds.
class Rewriter {
  public:
    Rewriter(const std::vector<BYTE>& saved, int version) : m_in(saved), m_out(version), m_kept(&m_out) {}

    std::vector<BYTE> Rewritten() {
        Take<std::int32_t>();
        m_out.Int(m_out.Version());
        Fields("iddddiiiiiiiisisis2i2i2d2s2s2s2s2d2d2d2d2d2i2i5i5i");
        Fields("14Oiiiiiiii" + kFont + "iiiiiddddid4i13i");
        CommonPart("CGroup");
        Fields(OwnFields().at("CGroup"));
        if (m_at != m_in.size())
            throw std::runtime_error("bytes left after the layout");
        return m_out.Bytes();
    }

  private:
    template <class Value>
    Value Take() {
        Value value{};
        if (m_at + sizeof value > m_in.size())
            throw std::runtime_error("layout ends inside a field");
        std::memcpy(&value, m_in.data() + m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    std::string TakeString() {
        std::uint32_t length = Take<std::uint8_t>();
        if (length == 0xFF)
            length = Take<std::uint16_t>();
        if (length == 0xFFFF)
            length = Take<std::uint32_t>();
        return TakeChars(length);
    }
    std::string TakeChars(std::uint32_t length) {
        if (m_at + length > m_in.size())
            throw std::runtime_error("layout ends inside a text");
        std::string text(reinterpret_cast<const char*>(m_in.data() + m_at), length);
        m_at += length;
        return text;
    }
    std::uint32_t TakeCount() {
        const std::uint16_t count = Take<std::uint16_t>();
        return count == 0xFFFF ? Take<std::uint32_t>() : count;
    }

    void Fields(const std::string& fields) {
        int from = 0;
        for (char field : fields) {
            if (field >= '0' && field <= '9') {
                from = from * 10 + (field - '0');
                continue;
            }
            OlderLayoutFileWriter skipped(m_out.Version());
            OlderLayoutFileWriter* const kept = m_kept;
            if (m_out.Version() < from)
                m_kept = &skipped;
            Field(field);
            m_kept = kept;
            from = 0;
        }
    }
    void Field(char field) {
        switch (field) {
            case 'd':
                return m_kept->Double(Take<double>());
            case 'i':
                return m_kept->Int(Take<std::int32_t>());
            case 'f':
                return m_kept->Float(Take<float>());
            case 'b':
                return m_kept->Byte(Take<std::uint8_t>());
            case 's':
                return m_kept->String(TakeString());
            case 'F':
                return Fields(kFont);
            case 'O':
                return Object();
            case 'E':
                return Edits();
            case 'G':
                return Members();
            default:
                throw std::logic_error("unknown field");
        }
    }
    void Edits() {
        const std::int32_t count = Take<std::int32_t>();
        m_kept->Int(count);
        for (std::int32_t edit = 0; edit < count; ++edit) Fields("ffffi");
    }
    void Members() {
        const std::uint32_t count = TakeCount();
        m_kept->Count(count);
        for (std::uint32_t member = 0; member < count; ++member) Object();
    }
    // A new class is named with its schema; a known one by its index. Class and object each
    // take the next index, which the writer numbers again for the records it keeps.
    void Object() {
        const std::uint16_t tag = Take<std::uint16_t>();
        if (tag == 0)
            return m_kept->NullObject();
        if (tag == 0xFFFF) {
            const std::uint16_t schema = Take<std::uint16_t>();
            m_classes[m_nextIndex++] = {TakeChars(Take<std::uint16_t>()), schema};
        } else if ((tag & 0x8000) == 0) {
            throw std::runtime_error("an object stored twice");
        }
        const auto& [name, schema] =
            tag == 0xFFFF ? m_classes.at(m_nextIndex - 1) : m_classes.at(tag & 0x7FFF);
        ++m_nextIndex;
        m_kept->ObjectTag(name, schema);
        CommonPart(name);
        Fields(OwnFields().at(name));
    }
    // Before its corners were stored a box took them from the two corner points of the common
    // part, which the program keeps no more: they are set from the corners it stores now.
    void CommonPart(const std::string& className) {
        Fields(kCommonHead);
        const bool cornersFromRecord =
            (className == "CBox" || className == "CRoundBox") && m_out.Version() < kVersionStoredCorners;
        if (cornersFromRecord) {
            const std::vector<CDoublePoint> corners = PointsAfterCorners();
            for (const CDoublePoint& corner : {corners.at(1), corners.at(3)}) {
                Take<CDoublePoint>();
                m_kept->Point(corner);
            }
        } else {
            Fields("dddd");
        }
        Fields(kCommonTail);
        std::vector<CDoublePoint> points = TakePoints();
        if (m_out.Version() < kVersionOutlinePoints)
            points = OlderPoints(className, std::move(points));
        m_kept->PointArray(points);
    }
    std::vector<CDoublePoint> TakePoints() {
        std::vector<CDoublePoint> points(TakeCount());
        for (CDoublePoint& point : points) point = Take<CDoublePoint>();
        return points;
    }
    std::vector<CDoublePoint> PointsAfterCorners() {
        const std::size_t corners = m_at;
        OlderLayoutFileWriter skipped(m_out.Version());
        OlderLayoutFileWriter* const kept = std::exchange(m_kept, &skipped);
        Fields("dddd" + kCommonTail);
        std::vector<CDoublePoint> points = TakePoints();
        m_kept = kept;
        m_at = corners;
        return points;
    }
    // Older 3D objects keep their corners at points 5 to 8.
    static std::vector<CDoublePoint> OlderPoints(const std::string& className,
                                                 std::vector<CDoublePoint> points) {
        if (className == "C3D" && points.size() >= 5) {
            points.resize(9);
            std::copy_n(points.begin() + 1, 4, points.begin() + 5);
            return points;
        }
        const std::size_t added = static_cast<std::size_t>(AddedOutlinePoints(className));
        points.resize(points.size() > added ? points.size() - added : 0);
        return points;
    }

    const std::vector<BYTE>& m_in;
    std::size_t m_at = 0;
    OlderLayoutFileWriter m_out;
    OlderLayoutFileWriter* m_kept;
    std::map<std::uint32_t, std::pair<std::string, int>> m_classes;
    std::uint32_t m_nextIndex = 1;
};

}  // namespace

std::vector<BYTE> LayoutInVersion(const std::vector<BYTE>& saved, int version) {
    return Rewriter(saved, version).Rewritten();
}
