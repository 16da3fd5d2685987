#pragma once
// The documents kept for a tour departure (cost sheets, rooming lists) are
// found alike: by their date, the start of the tour's name, the tour code as
// typed (whole, in any case; % and _ are plain characters) or their number.

#include "services/documentsearch.h"

namespace mer::tours {

enum class TourDocumentSearch {
    ByDate,     // dated from..to, both ends included
    ByTourName, // the tour name starts with the text
    ByTourCode, // the tour code like the text as typed
    ByNumber    // the number as typed
};

// The search of a mode, over a head with Docno, Days, Tourcode and Tourname.
services::SearchBy tourDocumentSearch(TourDocumentSearch mode);

} // namespace mer::tours
