// The English table: every text whose default is Russian, in English.
#include "text/messages.h"

namespace fof2 {

namespace {

constexpr MessageRow Rows[] = {
    // Chart titles.
    {"Линейный тренд %5.2f кГц/год", "Linear trend %5.2f kHz/year"},
    {"Ne[см-3]", "Ne[cm-3]"},
    {"fof2[МГц]", "fof2[MHz]"},
    {"{1} от {2}", "{1} vs {2}"},
    // The trend map's figures.
    {"тренд, кГц/год", "trend, kHz/yr"},
    {"тренд, %/год", "trend, %/yr"},
    {"p тренда", "p of the trend"},
    {"{1}, модель {2}: {3}", "{1}, {2} model: {3}"},
    {"местное время, ч", "local hour"},
    {"период", "period"},
    {"{1}, модель {2}, {3}, {4} ч: тренд на каждом отрезке лет",
     "{1}, {2} model, {3}, {4} h: trend over each span of years"},
    {"модель {1}, {2}, {3} ч: тренд по индексам", "{1} model, {2}, {3} h: trend by index"},
    {"первый год", "first year"},
    {"последний год", "last year"},
    // Solar index labels.
    {"F10,7", "F10.7"},
    {"F10,7adj", "F10.7adj"},
    {"F10,7P", "F10.7P"},
    // Series, axes and units, as legends, headers and tooltips name them.
    {"fof2 наблюдаемая", "fof2 observed"},
    {"fof2 модель", "fof2 model"},
    {"fof2 регрессия", "fof2 regression"},
    {"Ne наблюдаемая", "Ne observed"},
    {"Ne регрессия", "Ne regression"},
    {"Dfof2 отклонение", "Dfof2 deviation"},
    {"Dfof2 линейный тренд", "Dfof2 linear trend"},
    {"Dfof2 сглаженное", "Dfof2 smoothed"},
    {"значение суточной записи", "daily record value"},
    {"значение станции × 100", "station value × 100"},
    {"R2 регрессии Ne", "R2 of the Ne regression"},
    {"R2 регрессии fof2", "R2 of the fof2 regression"},
    {"Corr регрессии Ne", "Corr of the Ne regression"},
    {"Corr регрессии fof2", "Corr of the fof2 regression"},
    {"наблюдения", "observations"},
    {"регрессия", "regression"},
    {"линейный тренд", "linear trend"},
    {"гармоническое сглаживание", "harmonic smoothing"},
    {"регрессия Ne", "Ne regression"},
    {"регрессия fof2", "fof2 regression"},
    {"год", "year"},
    {"день года", "day of year"},
    {"месяц", "month"},
    {"МГц", "MHz"},
    {"кГц", "kHz"},
    {"см⁻³", "cm⁻³"},
    {"цвет", "colour"},
    // Figure captions and the month grid's panels.
    {"январь", "January"},
    {"февраль", "February"},
    {"март", "March"},
    {"апрель", "April"},
    {"май", "May"},
    {"июнь", "June"},
    {"июль", "July"},
    {"август", "August"},
    {"сентябрь", "September"},
    {"октябрь", "October"},
    {"ноябрь", "November"},
    {"декабрь", "December"},
    {"н/д", "n/a"},
    {"{1} кГц/год (МНК, 95 %), Сен {2} [{3}, {4}]", "{1} kHz/yr (OLS, 95 %), Sen {2} [{3}, {4}]"},
    {"тренд {1}", "trend {1}"},
    {"тренды МНК ± 95 %, кГц/год", "OLS trends ± 95 %, kHz/yr"},
    {"R2 регрессий Ne и fof2 по месяцам", "R2 of the Ne and fof2 regressions by month"},
    {"Corr регрессий Ne и fof2 по месяцам", "Corr of the Ne and fof2 regressions by month"},
    {"суточные записи и станция × 100 по дням года",
     "daily records and station × 100 by day of the year"},
    // The trend statistics' columns as the window shows them.
    {"Месяц", "Month"},
    {"Регрессия", "Regression"},
    {"Заголовок", "Title"},
    {"МНК ± ст. ошибка", "OLS ± SE"},
    {"p МНК", "OLS p"},
    {"95% интервал МНК", "OLS 95% CI"},
    {"n эфф.", "n_eff"},
    {"95% интервал с поправкой", "adjusted 95% CI"},
    {"Наклон Сена", "Sen slope"},
    {"95% интервал Сена", "Sen 95% CI"},
    {"p Манна–Кендалла", "MK p"},
    {"p Хамеда–Рао", "HR p"},
};

}  // namespace

std::span<const MessageRow> EnglishMessages() { return Rows; }

}  // namespace fof2
