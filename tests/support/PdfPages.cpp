#include "tests/support/PdfPages.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string FileText(const std::filesystem::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int CountPdfPages(const std::filesystem::path& pdf) {
    const std::string bytes = FileText(pdf);
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

std::vector<std::string> PdfStreams(const std::filesystem::path& pdf) {
    const std::string bytes = FileText(pdf);
    std::vector<std::string> streams;
    for (std::size_t at = bytes.find("stream\n"); at != std::string::npos; at = bytes.find("stream\n", at)) {
        const std::size_t end = bytes.find("endstream", at);
        if (end == std::string::npos)
            break;
        streams.push_back(bytes.substr(at + 7, end - at - 7));
        at = end + 9;
    }
    return streams;
}
