/*
 * Implements CString's MFC-style operations over a CSharedText by reading through Text() and
 * writing through Own(). Own() is called only by operations that change the text, so copies stay
 * shared until one of them is modified. Positions and counts arrive as int and pass through Clamp,
 * so out-of-range values shrink to the text rather than throwing. GetAt and SetAt are the
 * exception and use at(). Searches turn npos into -1, and comparisons return -1, 0 or 1.
 */
#include "platform/base/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/CStringTable.h"

namespace {

// The set that the no-argument Trim, TrimLeft and TrimRight use: space, tab, carriage return,
// newline, vertical tab and form feed.
constexpr const char* kWhitespace = " \t\r\n\v\f";

// Only bytes 'a' to 'z' and 'A' to 'Z' change case. Every other byte, including those above 127,
// passes through unchanged.
char AsciiUpper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }
char AsciiLower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Folds std::string's signed result to exactly -1, 0 or 1.
int CompareBytes(std::string_view a, std::string_view b) {
    int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Maps an int position or count into [0, limit]. For example, Clamp(-3, 10) is 0 and Clamp(20, 10)
// is 10.
size_t Clamp(int value, size_t limit) {
    if (value < 0) {
        return 0;
    }
    return std::min(static_cast<size_t>(value), limit);
}

}  // namespace

CString::CString(const char* text) : m_text(text ? std::string(text) : std::string()) {}

// The length is taken as given, so zero bytes inside it are kept. A null pointer or a length of
// zero or less gives the empty string.
CString::CString(const char* text, int length) {
    if (text && length > 0) {
        m_text = CSharedText(std::string(text, static_cast<size_t>(length)));
    }
}

// A negative repeat is treated as zero and gives the empty string.
CString::CString(char ch, int repeat) : m_text(std::string(static_cast<size_t>(std::max(repeat, 0)), ch)) {}

CString& CString::operator=(const char* text) {
    m_text = CSharedText(text ? std::string(text) : std::string());
    return *this;
}

CString& CString::operator=(char ch) {
    m_text = CSharedText(std::string(1, ch));
    return *this;
}

CString& CString::operator+=(const CString& other) {
    if (!other.IsEmpty()) {
        Own() += other.Text();
    }
    return *this;
}

CString& CString::operator+=(const char* text) {
    if (text && *text) {
        Own() += text;
    }
    return *this;
}

CString& CString::operator+=(char ch) {
    Own() += ch;
    return *this;
}

int CString::Compare(const char* text) const { return CompareBytes(Text(), text ? text : ""); }

int CString::Compare(const CString& other) const { return CompareBytes(Text(), other.Text()); }

// Compares lowered bytes as unsigned values up to the shorter length, and then the shorter text
// sorts first. For example, "ab" against "ABC" matches on two bytes and returns -1.
int CString::CompareNoCase(const char* text) const {
    std::string_view other = text ? text : "";
    size_t common = std::min(Text().size(), other.size());
    for (size_t i = 0; i < common; ++i) {
        auto a = static_cast<unsigned char>(AsciiLower(Text()[i]));
        auto b = static_cast<unsigned char>(AsciiLower(other[i]));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (Text().size() == other.size()) {
        return 0;
    }
    return Text().size() < other.size() ? -1 : 1;
}

int CString::CompareNoCase(const CString& other) const { return CompareNoCase(other.c_str()); }

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// vsnprintf consumes the va_list it is given, so a copy is used to measure the length and the
// original to write. A negative measure signals a format error and empties the string. The buffer
// has one extra byte for the terminator, and only the needed bytes are kept.
void CString::FormatV(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (needed < 0) {
        m_text.Clear();
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    m_text = CSharedText(std::string(buffer.data(), static_cast<size_t>(needed)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// The start is clamped to the length and the count to what remains after it. For example,
// "abcdef".Mid(4, 10) gives "ef". Mid(first) passes the whole length as the count, which clamps
// the same way.
CString CString::Mid(int first, int count) const {
    size_t start = Clamp(first, Text().size());
    size_t length = Clamp(count, Text().size() - start);
    return CString(Text().substr(start, length));
}

CString CString::Left(int count) const { return CString(Text().substr(0, Clamp(count, Text().size()))); }

// Taking the last length bytes of a clamped length means that Right(10) of "abc" gives "abc".
CString CString::Right(int count) const {
    size_t length = Clamp(count, Text().size());
    return CString(Text().substr(Text().size() - length));
}

// When every byte is in the set, find returns npos, and substr then takes the whole text.
CString CString::SpanIncluding(const char* chars) const {
    size_t end = Text().find_first_not_of(chars);
    return CString(Text().substr(0, end));
}

CString CString::SpanExcluding(const char* chars) const {
    size_t end = Text().find_first_of(chars);
    return CString(Text().substr(0, end));
}

// A start equal to the length is accepted and simply finds nothing.
int CString::Find(char ch, int start) const {
    if (start < 0 || static_cast<size_t>(start) > Text().size()) {
        return -1;
    }
    size_t at = Text().find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* text, int start) const {
    if (!text || start < 0 || static_cast<size_t>(start) > Text().size()) {
        return -1;
    }
    size_t at = Text().find(text, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    size_t at = Text().rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* chars) const {
    size_t at = Text().find_first_of(chars);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::Trim() { return Trim(kWhitespace); }
CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::Trim(const char* chars) {
    TrimRight(chars);
    return TrimLeft(chars);
}

// When every byte is in the set, npos means the whole text is erased.
CString& CString::TrimLeft(const char* chars) {
    std::string& text = Own();
    size_t first = text.find_first_not_of(chars);
    text.erase(0, first == std::string::npos ? text.size() : first);
    return *this;
}

// When no byte survives, the erase starts at 0 and empties the text. Otherwise it keeps everything
// through the last byte outside the set.
CString& CString::TrimRight(const char* chars) {
    std::string& text = Own();
    size_t last = text.find_last_not_of(chars);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    // Makes a one-character, zero-terminated set so the set-based overload can be reused.
    const char chars[2] = {ch, 0};
    return TrimLeft(chars);
}

CString& CString::TrimRight(char ch) {
    const char chars[2] = {ch, 0};
    return TrimRight(chars);
}

void CString::MakeUpper() {
    std::string& text = Own();
    std::transform(text.begin(), text.end(), text.begin(), AsciiUpper);
}

void CString::MakeLower() {
    std::string& text = Own();
    std::transform(text.begin(), text.end(), text.begin(), AsciiLower);
}

void CString::MakeReverse() {
    std::string& text = Own();
    std::reverse(text.begin(), text.end());
}

int CString::Replace(char oldCh, char newCh) {
    int replaced = 0;
    for (char& ch : Own()) {
        if (ch == oldCh) {
            ch = newCh;
            ++replaced;
        }
    }
    return replaced;
}

int CString::Replace(const char* oldText, const char* newText) {
    std::string_view from = oldText ? oldText : "";
    std::string_view to = newText ? newText : "";
    if (from.empty()) {
        return 0;
    }
    int replaced = 0;
    std::string& text = Own();
    // Each search resumes after the inserted replacement, so the new text is never searched again.
    // For example, replacing "aa" with "a" in "aaaa" makes two replacements and leaves "aa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        ++replaced;
    }
    return replaced;
}

int CString::Remove(char ch) {
    std::string& text = Own();
    // std::remove moves the kept bytes to the front, and the tail it leaves is the number of
    // removed bytes.
    auto end = std::remove(text.begin(), text.end(), ch);
    int removed = static_cast<int>(text.end() - end);
    text.erase(end, text.end());
    return removed;
}

// The index is clamped into the text, so a negative index inserts at the front and a large one
// appends. The new length is returned.
int CString::Insert(int index, const char* text) {
    std::string& own = Own();
    own.insert(Clamp(index, own.size()), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    std::string& text = Own();
    size_t start = Clamp(index, text.size());
    text.erase(start, Clamp(count, text.size() - start));
    return GetLength();
}

// The buffer only ever grows here, and it is never shortened. The pointer is good only until the
// string next changes.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) {
        Own().resize(static_cast<size_t>(minLength));
    }
    return Own().data();
}

char* CString::GetBufferSetLength(int length) {
    Own().resize(static_cast<size_t>(std::max(length, 0)));
    return Own().data();
}

// A negative length means up to the first zero byte. Any other value sets the length exactly,
// padding with zero bytes when it grows.
void CString::ReleaseBuffer(int newLength) {
    std::string& text = Own();
    if (newLength < 0) {
        newLength = static_cast<int>(std::strlen(text.c_str()));
    }
    text.resize(static_cast<size_t>(newLength));
}

BOOL CString::LoadString(UINT id) {
    const char* text = CStringTable::Find(id);
    if (!text) {
        return FALSE;
    }
    // The table's text is copied into this string's own block.
    m_text = CSharedText(std::string(text));
    return TRUE;
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, const char* b) { return CString(a.str() + (b ? b : "")); }
CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.str()); }
CString operator+(const CString& a, char b) { return CString(a.str() + b); }
CString operator+(char a, const CString& b) { return CString(a + b.str()); }

// Compares the whole stored std::string, so zero bytes inside the text count.
bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
