/*
 * Shares one heap block of text and an owner count among copies of a CSharedText, and gives a copy
 * its own block only when it is about to change the text. Copying adds an owner, and Release
 * removes one, deleting the block when the count reaches zero. Empty text is held as a null block,
 * so Get answers with a shared empty string.
 */
#include "platform/base/CSharedText.h"

#include <utility>

namespace {

// Made before any other initialisation runs, so that strings made by static initialisers may
// read it.
constinit const std::string kNoText;

}  // namespace

// Empty input leaves the block null, so an empty string costs no allocation.
CSharedText::CSharedText(std::string text) {
    if (!text.empty())
        m_block = new Block{{1}, std::move(text)};
}

CSharedText::CSharedText(const CSharedText& other) noexcept : m_block(other.m_block) {
    if (m_block != nullptr)
        m_block->owners.fetch_add(1, std::memory_order_relaxed);
}

CSharedText::CSharedText(CSharedText&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}

// The new owner is counted before the old one is released, so assigning a copy to itself never
// drops the count to zero and frees the block.
CSharedText& CSharedText::operator=(const CSharedText& other) noexcept {
    if (other.m_block != nullptr)
        other.m_block->owners.fetch_add(1, std::memory_order_relaxed);
    Release();
    m_block = other.m_block;
    return *this;
}

CSharedText& CSharedText::operator=(CSharedText&& other) noexcept {
    if (this != &other) {
        Release();
        m_block = std::exchange(other.m_block, nullptr);
    }
    return *this;
}

CSharedText::~CSharedText() { Release(); }

const std::string& CSharedText::Get() const { return m_block != nullptr ? m_block->text : kNoText; }

// A null block gets a new empty one. A block with other owners is copied first, so changes through
// the returned reference reach this copy only.
std::string& CSharedText::Edit() {
    if (m_block == nullptr) {
        m_block = new Block{{1}, {}};
    } else if (m_block->owners.load(std::memory_order_acquire) != 1) {
        Block* own = new Block{{1}, m_block->text};
        Release();
        m_block = own;
    }
    return m_block->text;
}

void CSharedText::Clear() {
    Release();
    m_block = nullptr;
}

void CSharedText::Release() noexcept {
    // fetch_sub returns the count before the decrement, so 1 means this was the last owner.
    if (m_block != nullptr && m_block->owners.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete m_block;
}
