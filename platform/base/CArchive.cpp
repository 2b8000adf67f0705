/*
 * Reads and writes the layout-file encoding through a 64 KB buffer. Write and Read move raw bytes,
 * and the typed operators build on little-endian words and dwords. Strings and counts use a short
 * length form that escapes to longer ones. Classes and objects share one index sequence: a storing
 * archive maps each written pointer to its index and writes a back-reference the second time,
 * while a loading archive appends each new class or object to m_loaded at that same index. A
 * loading archive measures the file once and tracks the position of each refill itself.
 */
#include "platform/base/CArchive.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/CArchiveException.h"
#include "platform/base/CFile.h"

namespace {

// Record tags: 0 is null, 0xFFFF introduces a new class, the 0x8000 bit marks a class reference,
// and 0x7FFF escapes to a 32-bit index whose top bit is the class flag.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
// TakeNextIndex stops past this, so every index stays below the 32-bit class bit.
constexpr DWORD kMaxIndex = 0x3FFFFFFE;
// A count of 0xFFFF or more is written as this word followed by the full dword.
constexpr WORD kBigCount = 0xFFFF;
// A string length byte of 0xFF escapes to a word, and a word of 0xFFFF escapes again to a dword.
constexpr BYTE kLongStringLength = 0xFF;
constexpr WORD kLongerStringLength = 0xFFFF;
// Strings of this length and more take the 32-bit length form.
constexpr DWORD kLongerStringFrom = 0xFFFE;
// The least number of bytes one object record takes: its tag.
constexpr ULONGLONG kSmallestRecord = 2;
// Writes of this size or more bypass the buffer.
constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

CArchive::CArchive(CFile* file, UINT mode)
    : m_file(file), m_loading((mode & load) != 0), m_buffer(kBufferSize) {
    if (m_loading) {
        // Entry 0 stands for the null object, so m_loaded's size keeps pace with m_nextIndex,
        // which starts at 1.
        m_loaded.resize(1);
    }
}

// The exception names the file while one is attached; after Close it gets an empty path.
void CArchive::Fail(int cause) const {
    throw CArchiveException(cause, m_file ? m_file->GetFilePath() : CString());
}

// Every transfer checks here first: a closed archive throws generic, and a read while storing or a
// write while loading throws the matching direction error.
void CArchive::CheckDirection(bool loading) const {
    if (!m_file) {
        Fail(CArchiveException::generic);
    }
    if (loading != m_loading) {
        Fail(loading ? CArchiveException::writeOnly : CArchiveException::readOnly);
    }
}

void CArchive::Flush() {
    if (m_file && !m_loading) {
        WriteBuffer();
        m_file->Flush();
    }
}

void CArchive::Close() {
    Flush();
    // Bytes still in the buffer were taken from the file but never handed out. Seeking back by
    // m_end - m_at leaves the file just after the last byte read; with 100 bytes unread, it moves
    // back 100.
    if (m_file && m_loading && m_end > m_at) {
        m_file->Seek(-static_cast<std::int64_t>(m_end - m_at), CFile::current);
    }
    m_file = nullptr;
}

void CArchive::WriteBuffer() {
    // m_at is cleared before the file write, so a write that throws leaves nothing pending for a
    // later Flush.
    if (m_at > 0) {
        const size_t count = m_at;
        m_at = 0;
        m_file->Write(m_buffer.data(), static_cast<UINT>(count));
    }
}

void CArchive::Write(const void* buffer, UINT count) {
    CheckDirection(false);
    // A block that does not fit in the free space first empties the buffer. A block at least the
    // buffer's size then goes straight to the file, and a smaller one is copied in. For example,
    // with 65000 bytes buffered, a 1000-byte write flushes the 65000 and then buffers the 1000.
    if (count > m_buffer.size() - m_at) {
        WriteBuffer();
    }
    if (count >= m_buffer.size()) {
        m_file->Write(buffer, count);
        return;
    }
    if (count > 0) {
        std::memcpy(m_buffer.data() + m_at, buffer, count);
        m_at += count;
    }
}

void CArchive::Read(void* buffer, UINT count) {
    CheckDirection(true);
    auto* to = static_cast<BYTE*>(buffer);
    // Copies in pieces and refills whenever the buffer runs dry, so a count larger than the buffer
    // spans several fills. A fill that brings no bytes throws endOfFile, even when part of the
    // destination was already written.
    while (count > 0) {
        if (m_at == m_end && !Refill()) {
            Fail(CArchiveException::endOfFile);
        }
        const size_t part = std::min<size_t>(count, m_end - m_at);
        std::memcpy(to, m_buffer.data() + m_at, part);
        m_at += part;
        to += part;
        count -= static_cast<UINT>(part);
    }
}

bool CArchive::Refill() {
    // Called here so the file's length and position are measured before the first fill.
    // m_filePosition then advances by each fill, so the file is never asked again.
    UnreadInFile();
    m_at = 0;
    m_end = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    m_filePosition += m_end;
    return m_end > 0;
}

ULONGLONG CArchive::UnreadInFile() const {
    if (!m_measured) {
        m_fileLength = m_file->GetLength();
        m_filePosition = m_file->GetPosition();
        m_measured = true;
    }
    // Answers 0 rather than wrapping when the position is at or past the length.
    return m_fileLength > m_filePosition ? m_fileLength - m_filePosition : 0;
}

ULONGLONG CArchive::BytesRemaining() const {
    if (!m_file) {
        Fail(CArchiveException::generic);
    }
    // A storing archive asks the file directly, since nothing is read ahead. A loading archive
    // adds its buffered but unread bytes to what lies past the last fill.
    if (!m_loading) {
        ULONGLONG length = m_file->GetLength();
        ULONGLONG position = m_file->GetPosition();
        return length > position ? length - position : 0;
    }
    return (m_end - m_at) + UnreadInFile();
}

void CArchive::CheckRemaining(ULONGLONG needed) const {
    if (needed > BytesRemaining()) {
        Fail(CArchiveException::endOfFile);
    }
}

void CArchive::WriteWord(WORD value) {
    // Low byte first, whatever the host's byte order.
    BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    Write(bytes, sizeof bytes);
}

void CArchive::WriteDword(DWORD value) {
    BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                     static_cast<BYTE>(value >> 24)};
    Write(bytes, sizeof bytes);
}

WORD CArchive::ReadWord() {
    BYTE bytes[2];
    Read(bytes, sizeof bytes);
    // Reassembles the little-endian bytes that WriteWord and WriteDword produce.
    return static_cast<WORD>(bytes[0] | (bytes[1] << 8));
}

DWORD CArchive::ReadDword() {
    BYTE bytes[4];
    Read(bytes, sizeof bytes);
    return static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
           (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

CArchive& CArchive::operator<<(BYTE value) {
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value) {
    WriteWord(value);
    return *this;
}

CArchive& CArchive::operator<<(int value) {
    // An int is stored as its 32-bit two's complement pattern, and operator>> casts it back.
    WriteDword(static_cast<DWORD>(value));
    return *this;
}

CArchive& CArchive::operator<<(DWORD value) {
    WriteDword(value);
    return *this;
}

CArchive& CArchive::operator<<(float value) {
    // Reals are stored as their bit patterns: a float as one dword, and a double as its low dword
    // followed by its high dword.
    WriteDword(std::bit_cast<DWORD>(value));
    return *this;
}

CArchive& CArchive::operator<<(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    WriteDword(static_cast<DWORD>(bits));
    WriteDword(static_cast<DWORD>(bits >> 32));
    return *this;
}

CArchive& CArchive::operator<<(const CString& value) {
    auto length = static_cast<DWORD>(value.GetLength());
    // Lengths below 255 take one byte, and lengths up to 0xFFFD take 0xFF and then a word. Longer
    // lengths take 0xFF, 0xFFFF and then a dword. A 300-character string writes FF 2C 01 and then
    // its 300 bytes.
    if (length < kLongStringLength) {
        *this << static_cast<BYTE>(length);
    } else if (length < kLongerStringFrom) {
        *this << kLongStringLength;
        WriteWord(static_cast<WORD>(length));
    } else {
        *this << kLongStringLength;
        WriteWord(kLongerStringLength);
        WriteDword(length);
    }
    Write(value.c_str(), length);
    return *this;
}

CArchive& CArchive::operator<<(const CObject* object) {
    WriteObject(object);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value) {
    Read(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value) {
    value = ReadWord();
    return *this;
}

CArchive& CArchive::operator>>(int& value) {
    value = static_cast<int>(ReadDword());
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value) {
    value = ReadDword();
    return *this;
}

CArchive& CArchive::operator>>(float& value) {
    value = std::bit_cast<float>(ReadDword());
    return *this;
}

CArchive& CArchive::operator>>(double& value) {
    std::uint64_t low = ReadDword();
    std::uint64_t high = ReadDword();
    value = std::bit_cast<double>(low | (high << 32));
    return *this;
}

DWORD CArchive::ReadStringLength() {
    BYTE shortLength = 0;
    *this >> shortLength;
    if (shortLength < kLongStringLength) {
        return shortLength;
    }
    WORD length = ReadWord();
    // Mirrors the writer's three forms: only a word of exactly 0xFFFF is followed by a dword.
    return length < kLongerStringLength ? length : ReadDword();
}

CArchive& CArchive::operator>>(CString& value) {
    DWORD length = ReadStringLength();
    // The length is checked against the bytes left before the string is allocated, so a corrupt
    // length fails with endOfFile instead of making a huge allocation.
    CheckRemaining(length);
    if (length > static_cast<DWORD>(INT_MAX)) {
        Fail(CArchiveException::endOfFile);
    }
    std::string text(length, '\0');
    Read(text.data(), length);
    // The lookup takes a string_view, so a text read before needs no new CString. Only the first
    // occurrence of each text is inserted, and every later equal string is assigned from that
    // stored one.
    auto known = m_texts.find(std::string_view(text));
    if (known == m_texts.end())
        known = m_texts.insert(CString(std::move(text))).first;
    value = *known;
    return *this;
}

CArchive& CArchive::operator>>(CObject*& object) {
    object = ReadObject(nullptr);
    return *this;
}

void CArchive::WriteCount(DWORD count) {
    // 65534 fits in the word, while 70000 writes FF FF and then 70000 as a dword.
    if (count < kBigCount) {
        WriteWord(static_cast<WORD>(count));
    } else {
        WriteWord(kBigCount);
        WriteDword(count);
    }
}

DWORD CArchive::ReadCount() {
    WORD count = ReadWord();
    return count == kBigCount ? ReadDword() : count;
}

DWORD CArchive::TakeNextIndex() {
    // Classes and objects draw indices in the same order on both sides, so the writer and the
    // reader number every record alike.
    if (m_nextIndex > kMaxIndex) {
        Fail(CArchiveException::badIndex);
    }
    return m_nextIndex++;
}

void CArchive::WriteIndexTag(DWORD index, bool isClass) {
    // Indices below 0x7FFF fit in the word, with 0x8000 as the class bit; class index 5 writes
    // 0x8005. Larger indices write the escape word and put the class bit at the top of the dword.
    if (index < kBigObjectTag) {
        WriteWord(static_cast<WORD>(index | (isClass ? kClassTag : 0)));
    } else {
        WriteWord(kBigObjectTag);
        WriteDword(index | (isClass ? kBigClassTag : 0));
    }
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass) {
    CheckDirection(false);
    // A class without a schema can never be read back.
    if (!runtimeClass || runtimeClass->m_wSchema == 0xFFFF) {
        Fail(CArchiveException::badClass);
    }
    // A class is written in full once (new-class tag, schema, name length and name) and takes the
    // next index; each later use writes only its index tag.
    auto stored = m_storedIndex.find(runtimeClass);
    if (stored != m_storedIndex.end()) {
        WriteIndexTag(stored->second, true);
        return;
    }
    auto nameLength = static_cast<UINT>(std::strlen(runtimeClass->m_lpszClassName));
    WriteWord(kNewClassTag);
    WriteWord(static_cast<WORD>(runtimeClass->m_wSchema));
    WriteWord(static_cast<WORD>(nameLength));
    Write(runtimeClass->m_lpszClassName, nameLength);
    m_storedIndex[runtimeClass] = TakeNextIndex();
}

void CArchive::WriteObject(const CObject* object) {
    CheckDirection(false);
    if (!object) {
        WriteWord(kNullTag);
        return;
    }
    // A pointer seen before is written as a back-reference; NULL is the zero tag.
    auto stored = m_storedIndex.find(object);
    if (stored != m_storedIndex.end()) {
        WriteIndexTag(stored->second, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // The object takes its index right after its class's, in the order ReadNewObject follows. It
    // is recorded before its fields are written, so any later write of the same pointer becomes a
    // reference.
    m_storedIndex[object] = TakeNextIndex();
    // Storing reads the object's fields and never changes them.
    const_cast<CObject*>(object)->Serialize(*this);
}

CArchive::Tag CArchive::ReadTag() {
    // Splits the word into a kind and an index: 0x8003 is a known class at index 3, and 0x0003 is
    // a known object at index 3. Under the escape, a dword of 0 is null and a set top bit marks a
    // class.
    WORD tag = ReadWord();
    if (tag == kNullTag) {
        return {Tag::null, 0};
    }
    if (tag == kNewClassTag) {
        return {Tag::newClass, 0};
    }
    if (tag == kBigObjectTag) {
        DWORD value = ReadDword();
        if (value & kBigClassTag) {
            return {Tag::knownClass, value & ~kBigClassTag};
        }
        return {value == 0 ? Tag::null : Tag::knownObject, value};
    }
    if (tag & kClassTag) {
        return {Tag::knownClass, static_cast<DWORD>(tag & ~kClassTag)};
    }
    return {Tag::knownObject, tag};
}

const CRuntimeClass* CArchive::ReadNewClass() {
    WORD schema = ReadWord();
    WORD nameLength = ReadWord();
    CheckRemaining(nameLength);
    std::string name(nameLength, '\0');
    Read(name.data(), nameLength);
    // A name holding a zero byte is never looked up; either way, an unknown name throws badClass.
    const CRuntimeClass* runtimeClass =
        name.find('\0') == std::string::npos ? CRuntimeClass::FromName(name.c_str()) : nullptr;
    if (!runtimeClass) {
        Fail(CArchiveException::badClass);
    }
    if (runtimeClass->m_wSchema != schema) {
        Fail(CArchiveException::badSchema);
    }
    // The class takes the next index as WriteClass did, and is recorded in m_loaded at that index.
    TakeNextIndex();
    m_loaded.push_back({runtimeClass, nullptr, false});
    return runtimeClass;
}

const CRuntimeClass* CArchive::LoadedClass(DWORD index) const {
    // Index 0 and entries that hold an object rather than a class are rejected.
    if (index == 0 || index >= m_loaded.size() || !m_loaded[index].runtimeClass) {
        Fail(CArchiveException::badIndex);
    }
    return m_loaded[index].runtimeClass;
}

// An object still being read cannot be referred to: it would end up owning itself.
CObject* CArchive::LoadedObject(DWORD index) const {
    // Entries holding a class have no object, and forgotten entries have been cleared, so both
    // fail here as well.
    if (index >= m_loaded.size() || !m_loaded[index].object || m_loaded[index].beingRead) {
        Fail(CArchiveException::badIndex);
    }
    return m_loaded[index].object;
}

const CRuntimeClass* CArchive::ClassOfTag(const Tag& tag) {
    return tag.kind == Tag::newClass ? ReadNewClass() : LoadedClass(tag.index);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected) {
    CheckDirection(true);
    Tag tag = ReadTag();
    if (tag.kind == Tag::null) {
        return nullptr;
    }
    // Only a class tag is accepted here; an object reference is badIndex.
    if (tag.kind == Tag::knownObject) {
        Fail(CArchiveException::badIndex);
    }
    const CRuntimeClass* runtimeClass = ClassOfTag(tag);
    if (expected && !runtimeClass->IsDerivedFrom(expected)) {
        Fail(CArchiveException::badClass);
    }
    return runtimeClass;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected) {
    CheckDirection(true);
    Tag tag = ReadTag();
    if (tag.kind == Tag::null) {
        return nullptr;
    }
    // A back-reference returns the object already read instead of creating a new one, but its kind
    // is still checked.
    if (tag.kind == Tag::knownObject) {
        CObject* object = LoadedObject(tag.index);
        if (expected && !object->IsKindOf(expected)) {
            Fail(CArchiveException::badClass);
        }
        return object;
    }
    const CRuntimeClass* runtimeClass = ClassOfTag(tag);
    if (expected && !runtimeClass->IsDerivedFrom(expected)) {
        Fail(CArchiveException::badClass);
    }
    return ReadNewObject(runtimeClass);
}

void CArchive::ForgetLoadedObject(const CObject* object) {
    CheckDirection(true);
    // Searches from the newest entry, so the latest load of the object is the one forgotten. An
    // object that was never loaded changes nothing.
    for (size_t at = m_loaded.size(); at-- > 0;) {
        if (m_loaded[at].object != object)
            continue;
        ForgetLoadedFrom(at);
        return;
    }
}

void CArchive::ForgetLoadedFrom(size_t index) {
    // Clears objects but keeps class entries, so later class references stay valid while
    // references to the cleared objects throw badIndex.
    for (size_t later = index; later < m_loaded.size(); ++later) m_loaded[later].object = nullptr;
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* runtimeClass) {
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    if (!object) {
        Fail(CArchiveException::badClass);
    }
    DWORD index = TakeNextIndex();
    // The object is registered before its fields are read, so its parts take later indices and
    // LoadedObject rejects references to it until it is done.
    m_loaded.push_back({nullptr, object.get(), true});
    try {
        object->Serialize(*this);
    } catch (...) {
        // This object and every object read after it (all of them its parts) are gone now.
        ForgetLoadedFrom(index);
        throw;
    }
    // Only from here on may later records refer to the object.
    m_loaded[index].beingRead = false;
    // Ownership passes to the caller only on success; on failure the unique_ptr deletes the object
    // as the exception leaves.
    return object.release();
}
