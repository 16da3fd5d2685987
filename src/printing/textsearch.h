#pragma once
// Finding text across the pages of a laid-out report, for the preview's find.

#include "printing/pagemodel.h"

#include <QString>

#include <vector>

namespace mer::printing {

struct TextMatch {
    int page = 0;
    int item = 0; // index into the page's items
    friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

// Text items that contain `needle` without regard to case, in reading order: page by
// page, top to bottom, left to right.
std::vector<TextMatch> findText(const Document& doc, const QString& needle);

} // namespace mer::printing
