/*
 * Reads PDF files as raw bytes to support tests: it counts page dictionaries by text search,
 * extracts each stream body between its "stream" and "endstream" markers, and renders pages to
 * greyscale pictures by running pdftoppm through the shell. Each function rereads the whole file
 * through ReadBytes. None of them parses the PDF structure, so the results hold only for files
 * that write these keywords as plain, uncompressed text with exactly this spacing.
 */
#include "tests/support/PdfPages.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, so callers then find no pages and no
    // streams.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

int CountPdfPages(const std::filesystem::path& pdf) {
    const std::string bytes = ReadBytes(pdf);
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

std::vector<std::string> PdfStreams(const std::filesystem::path& pdf) {
    const std::string bytes = ReadBytes(pdf);
    std::vector<std::string> streams;
    // After each stream the search resumes past "endstream", so the "stream\n" inside
    // "endstream\n" is never taken as a new start.
    for (std::size_t at = bytes.find("stream\n"); at != std::string::npos; at = bytes.find("stream\n", at)) {
        const std::size_t end = bytes.find("endstream", at);
        // A stream with no "endstream" after it stops the scan and is dropped.
        if (end == std::string::npos)
            break;
        // The body starts after the 7 bytes of "stream\n" and keeps any line break that comes
        // before "endstream".
        streams.push_back(bytes.substr(at + 7, end - at - 7));
        at = end + 9;
    }
    return streams;
}

std::vector<std::string> PdfPagePictures(const std::filesystem::path& pdf, int dpi) {
    const std::filesystem::path folder = pdf.parent_path() / (pdf.stem().string() + "-pages");
    // For example, out/plan.pdf uses out/plan-pages. Emptying it first keeps pictures from an
    // earlier run from being read back.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string command = "pdftoppm -gray -r " + std::to_string(dpi) + " '" + pdf.string() + "' '" +
                                (folder / "page").string() + "'";
    // Any non-zero status, including when pdftoppm cannot be run, gives an empty result.
    if (std::system(command.c_str()) != 0)
        return {};
    // pdftoppm numbers the pages with as many digits as the last one needs: names sort in order.
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    std::vector<std::string> pictures;
    for (const std::filesystem::path& name : names) pictures.push_back(ReadBytes(name));
    return pictures;
}
