#pragma once

#include <atomic>
#include <string>

// Text that the copies of a string share until one of them changes it, as a pointer's width:
// a layout's objects carry a dozen names and catalogue fields each, copied with every object
// and mostly empty or never changed.
class CSharedText {
public:
    CSharedText() = default;
    explicit CSharedText(std::string text);
    CSharedText(const CSharedText& other) noexcept;
    CSharedText(CSharedText&& other) noexcept;
    CSharedText& operator=(const CSharedText& other) noexcept;
    CSharedText& operator=(CSharedText&& other) noexcept;
    ~CSharedText();

    const std::string& Get() const;
    // The text held by this copy alone, ready to change.
    std::string& Edit();
    void Clear();

private:
    struct Block {
        std::atomic<int> owners;
        std::string text;
    };

    void Release() noexcept;

    Block* m_block = nullptr;
};
