#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The number of page objects in a PDF file (the "/Type /Page" dictionaries, not the page tree).
int CountPdfPages(const std::filesystem::path& pdf);
// The contents of every stream of a PDF file in order: what its pages show, without the dates
// and names of its information dictionary.
std::vector<std::string> PdfStreams(const std::filesystem::path& pdf);

// Each page of a PDF file as pdftoppm draws it in grey at the resolution, the picture's bytes in
// page order; none when it cannot be drawn. The pictures are made in a folder beside the file.
std::vector<std::string> PdfPagePictures(const std::filesystem::path& pdf, int dpi);
