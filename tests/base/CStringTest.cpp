/*
 * Tests the CString value type: byte-wise storage and comparison, printf-style Format, cutting,
 * searching and trimming, concatenation, raw buffer access, and loading texts from CStringTable.
 * Every test builds its strings locally, except LoadsFromTheStringTable, which registers one entry
 * before it looks anything up.
 */
#include "platform/base/CString.h"

#include <gtest/gtest.h>

#include "platform/base/CStringTable.h"

TEST(CString, KeepsEmbeddedZerosAndComparesByteWise) {
    // The explicit length of 8 keeps the three trailing zero bytes, so the string differs from
    // "Arial" even though Left(5) equals it.
    CString face("Arial\0\0\0", 8);
    EXPECT_EQ(face.GetLength(), 8);
    EXPECT_NE(face, CString("Arial"));
    EXPECT_EQ(face.Left(5), "Arial");

    EXPECT_LT(CString("CTrack"), CString("CTracks"));
    EXPECT_LT(CString("B"), CString("a"));  // bytes, not letters
    // Bytes compare as unsigned values, so 0xB0 (176) sorts after 'z' (122).
    EXPECT_GT(CString("\xB0"), CString("z"));  // unsigned bytes
    EXPECT_EQ(CString("cTrAcK").CompareNoCase("CTRACK"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
}

TEST(CString, FormatsWithPrintfSemantics) {
    CString s;
    s.Format("%s %d %.3f %%", "Page", 3, 2.0 / 3.0);
    EXPECT_EQ(s, "Page 3 0.667 %");

    CString built;
    // The doubled percent sign yields "%.2f", which then serves as the format for 3.14159 and
    // gives "3.14".
    built.Format("%%.%df", 2);
    CString value;
    value.Format(built, 3.14159);
    EXPECT_EQ(value, "3.14");

    CString degrees;
    degrees.Format("%.1f\xB0", 45.0);
    // "45.0" is four characters, and the one raw byte after it makes five.
    EXPECT_EQ(degrees.GetLength(), 5);
    EXPECT_EQ(static_cast<unsigned char>(degrees[4]), 0xB0);

    CString longText;
    // The 5000-character argument checks that Format sizes its result to the whole output.
    longText.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(longText.GetLength(), 5000);
}

TEST(CString, CutsFindsAndTrims) {
    CString path("C:\\DATA\\x.bmp");
    EXPECT_EQ(path.Mid(3), "DATA\\x.bmp");
    EXPECT_EQ(path.Mid(3, 4), "DATA");
    EXPECT_EQ(path.Mid(20), "");
    // A negative start is clamped to 0, so two characters from the front give "C:".
    EXPECT_EQ(path.Mid(-2, 2), "C:");
    EXPECT_EQ(path.Left(99), path);
    EXPECT_EQ(path.Right(3), "bmp");
    EXPECT_EQ(path.Find('\\'), 2);
    // Searching from index 3 skips the backslash at 2 and finds the one after "DATA" at 7.
    EXPECT_EQ(path.Find('\\', 3), 7);
    EXPECT_EQ(path.Find("x.b"), 8);
    EXPECT_EQ(path.Find('q'), -1);
    EXPECT_EQ(path.Find('C', 99), -1);
    EXPECT_EQ(path.ReverseFind('\\'), 7);
    // The ':' at index 1 comes before the '.' at 9, and FindOneOf returns the earliest match of
    // any listed character.
    EXPECT_EQ(path.FindOneOf(".:"), 1);

    CString padded("  \t HO  \r\n");
    EXPECT_EQ(CString(padded).TrimLeft(), "HO  \r\n");
    EXPECT_EQ(CString(padded).TrimRight(), "  \t HO");
    EXPECT_EQ(padded.Trim(), "HO");
    EXPECT_EQ(CString("   ").Trim(), "");
    // Given a character, TrimLeft strips only that character and no whitespace.
    EXPECT_EQ(CString("^^Title").TrimLeft('^'), "Title");

    CString word("Straight \xB0Track");
    word.MakeUpper();
    EXPECT_EQ(word, "STRAIGHT \xB0TRACK");
    word.MakeLower();
    EXPECT_EQ(word, "straight \xB0track");

    CString text("a-b-c");
    EXPECT_EQ(text.Replace("-", "--"), 2);
    EXPECT_EQ(text, "a--b--c");
    // "a--b--c" holds four dashes, and Remove returns how many it took out.
    EXPECT_EQ(text.Remove('-'), 4);
    EXPECT_EQ(text, "abc");
    text.Insert(1, "XY");
    // Inserting gives "aXYbc", and deleting two from the front leaves "Ybc".
    text.Delete(0, 2);
    EXPECT_EQ(text, "Ybc");
}

TEST(CString, ConcatenatesAndUsesBuffers) {
    CString a("Page");
    EXPECT_EQ(a + " " + CString("1"), "Page 1");
    EXPECT_EQ('[' + a + ']', "[Page]");

    CString buffer;
    char* raw = buffer.GetBuffer(260);
    std::snprintf(raw, 260, "%s", "/opt/corvane/");
    // ReleaseBuffer takes the length from the terminating zero, so the 260 reserved bytes shrink
    // to 13.
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer, "/opt/corvane/");
    EXPECT_EQ(buffer.GetLength(), 13);
}

TEST(CString, LoadsFromTheStringTable) {
    static const CStringTable::Entry entries[] = {{61001, "Could not create the 3D world"}};
    CStringTable::Register(entries);
    CString message("unchanged");
    // An unknown id returns false and leaves the earlier text in place.
    EXPECT_FALSE(message.LoadString(61999));
    EXPECT_EQ(message, "unchanged");
    EXPECT_TRUE(message.LoadString(61001));
    EXPECT_EQ(message, "Could not create the 3D world");
}

TEST(CString, ChangingACopyLeavesTheOtherCopiesAsTheyWere) {
    const std::pair<const char*, void (*)(CString&)> changes[] = {
        {"append", [](CString& s) { s += "x"; }},
        {"append a char", [](CString& s) { s += 'x'; }},
        {"assign", [](CString& s) { s = "other"; }},
        {"empty", [](CString& s) { s.Empty(); }},
        {"set a char", [](CString& s) { s.SetAt(0, 'Q'); }},
        {"trim", [](CString& s) { s.Trim("C"); }},
        {"upper", [](CString& s) { s.MakeUpper(); }},
        {"reverse", [](CString& s) { s.MakeReverse(); }},
        {"replace", [](CString& s) { s.Replace("ab", "z"); }},
        {"remove", [](CString& s) { s.Remove('a'); }},
        {"insert", [](CString& s) { s.Insert(1, "--"); }},
        {"delete", [](CString& s) { s.Delete(0, 2); }},
        {"format", [](CString& s) { s.Format("%d", 7); }},
        {"buffer", [](CString& s) { s.GetBuffer(40)[0] = 'B'; s.ReleaseBuffer(); }},
    };
    for (const auto& [name, change] : changes) {
        const CString original("Crab cabin");
        CString copy = original;
        CString copyOfCopy = copy;
        // Only copy changes. The checks below require original and copyOfCopy, which were made
        // from the same value, to keep "Crab cabin".
        change(copy);
        EXPECT_EQ(original, "Crab cabin") << name;
        EXPECT_EQ(copyOfCopy, "Crab cabin") << name;
        // Each change must really alter the text, or the checks above would prove nothing. For
        // example, Trim("C") drops the leading 'C'.
        EXPECT_NE(copy, original) << name;
        // Moving out of the untouched copy must still hand over its full text.
        CString moved = std::move(copyOfCopy);
        EXPECT_EQ(moved, "Crab cabin") << name;
    }
}
