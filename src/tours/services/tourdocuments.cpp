/*
 * Maps each search mode to a match kind and a head column. ByDate, and any value outside the enum,
 * leaves the switch and gets the date-range match on Days.
 */
#include "tours/services/tourdocuments.h"

namespace mer::tours {

services::SearchBy tourDocumentSearch(TourDocumentSearch mode) {
    using Match = services::SearchBy::Match;
    switch (mode) {
    case TourDocumentSearch::ByDate:
        break;
    case TourDocumentSearch::ByTourName:
        return {Match::StartsWith, "Tourname"};
    case TourDocumentSearch::ByTourCode:
        return {Match::Whole, "Tourcode"};
    case TourDocumentSearch::ByNumber:
        return {Match::Equals, "Docno"};
    }
    return {Match::Dates, "Days"};
}

} // namespace mer::tours
