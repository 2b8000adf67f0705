#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The number of page objects in a PDF file (the "/Type /Page" dictionaries, not the page tree).
int CountPdfPages(const std::filesystem::path& pdf);
// The contents of every stream of a PDF file in order: what its pages show, without the dates
// and names of its information dictionary.
std::vector<std::string> PdfStreams(const std::filesystem::path& pdf);
