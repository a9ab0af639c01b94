// The question the window asks before a median rebuild replaces the twelve files, and the word for
// a number of years.
#pragma once

#include <QString>
#include <array>

#include "prepare/monthly_median_builder.h"

class QWidget;

namespace fof2 {

// "год", "года" or "лет", as Russian counts years: 1 год, 3 года, 66 лет, 11 лет, 21 год.
QString YearsWord(int count);

// Month by month, the years the file holds now and after the rebuild ("01: 66 лет → 3 года"), then
// whether to replace them.
QString MedianReplacementQuestion(const std::array<MonthYearsChange, 12>& changes);

// Asks with Заменить and Отмена (the default, also on Escape); true when the user chose Заменить.
bool ConfirmMedianReplacement(QWidget* parent, const std::array<MonthYearsChange, 12>& changes);

}  // namespace fof2
