#pragma once
// The report screen family as data. A report screen offers a choice of
// reports (one radio button each), the criteria each report uses, and one
// command that runs the chosen report into the preview. A member is a
// ReportScreenDef: its criteria controls, and per choice the radio button's
// caption, the criteria it shows, its statement (fixed lines, `?` for each
// parameter, bound in order from the criteria), its template, an optional
// filler that computes a scratch table from the result, and its variables.
//
// Everything here works without widgets: the screen (reports/reportscreen.h)
// reads its controls into a Criteria and asks reportJob() for the job, and
// `meridane-cli report` builds the same Criteria from its options.
//
// The family in parts: the types a member is declared with
// (reporttypes.h), the scratch-table fillers (reportfillers.h), the criteria
// (reportcriteria.h) and the run (reportjob.h).

#include "reports/services/reportcriteria.h"
#include "reports/services/reportfillers.h"
#include "reports/services/reportjob.h"
#include "reports/services/reporttypes.h"
