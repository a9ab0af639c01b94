// Opening a study folder as both front ends do before a view reads it: a set a killed rebuild
// left half replaced is put back, the two regression tables and study.conf are read, and a span
// given for the run replaces the study's own.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "data/startup_tables.h"
#include "data/study_config.h"
#include "data/table_sources.h"
#include "data/year_span.h"

namespace fof2 {

struct StudyOptions {
  std::optional<YearSpan> years;  // the run's span (--years) in place of study.conf's
  bool tables = true;             // read ABCne.dat and ABCf2.dat
};

struct OpenedStudy {
  // What was put back of an interrupted replacement: said before anything else.
  std::optional<std::string> restored;
  // Read also when study.conf is bad; its warning names a table missing or incomplete.
  StartupTables tables;
  // study.conf's choices with the run's span; the defaults while `error` is set.
  Study study;
  // A study.conf that cannot be read or is bad (a FileError naming it).
  std::exception_ptr error;
  // The span was chosen, by the run or by study.conf, rather than left at its default.
  bool spanGiven = false;
  // A view that models with ABCne.dat warns with this; empty when the table fits the index.
  std::string neTableWarning;
  // What each table was fitted to, and the twelve monthly files as they are now (digested only
  // when a table's sources are known): a view warns with StaleTableWarning of the months it uses.
  TableSources f2Sources;
  TableSources neSources;
  MonthlyDigests monthlyDigests;
};

// Never throws for study.conf: its error is kept so that a front end can say first what was put
// back. An error of the replacement's roll-back itself throws.
OpenedStudy OpenStudy(const std::string& folder, const StudyOptions& options);

}  // namespace fof2
