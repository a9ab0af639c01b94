// The Russian table: every text whose default is English, in Russian.
#include "text/messages.h"

namespace fof2 {

namespace {

constexpr MessageRow Rows[] = {
    // The arithmetic errors.
    {"Floating point division by zero", "Деление на ноль с плавающей точкой"},
    {"Invalid floating point operation", "Недопустимая операция с плавающей точкой"},
    {"Floating point overflow", "Переполнение с плавающей точкой"},
    {"Cancelled: the files were not changed", "Отменено: файлы не изменены"},
    // Files that cannot be opened, read or written.
    {"could not be opened ({1})", "не открывается ({1})"},
    {"could not be opened (it is a folder)", "не открывается (это папка)"},
    {"could not be opened (it is not a regular file)", "не открывается (это не обычный файл)"},
    {"could not be read", "не читается"},
    {"could not be read ({1})", "не читается ({1})"},
    {"could not be written ({1})", "не записывается ({1})"},
    {"could not be written to disk ({1})", "не записывается на диск ({1})"},
    {"could not be written in its folder ({1})", "не записывается в свою папку ({1})"},
    {"could not be examined ({1})", "не удаётся проверить ({1})"},
    {"could not be given its permissions ({1})", "не удаётся дать права доступа ({1})"},
    {"could not be removed ({1})", "не удаляется ({1})"},
    {"could not be replaced ({1})", "не заменяется ({1})"},
    {"could not be created ({1})", "не создаётся ({1})"},
    {"is not a regular file", "не обычный файл"},
    {"is cut short: its gzip stream ends early",
     "обрезан: его поток gzip кончается раньше времени"},
    {"is named .gz but is not gzip-compressed", "назван .gz, но не сжат gzip"},
    {"is not a readable gzip file ({1})", "не читается как файл gzip ({1})"},
    {"data error", "ошибка данных"},
    {"could not be decompressed (zlib could not start)",
     "не распаковывается (zlib не запускается)"},
    // The monthly median files.
    {"month number {1} is not 1 to 12", "номер месяца {1} не от 1 до 12"},
    {"record {1}: the year is not a 32-bit integer", "запись {1}: год не 32-битное целое"},
    {"record {1}: the year {2} is not a 32-bit integer", "запись {1}: год {2} не 32-битное целое"},
    {"more than {1} records; a monthly median file holds at most {1}",
     "больше {1} записей; месячный файл медиан вмещает не больше {1}"},
    {"line {1} {2}", "строка {1} {2}"},
    {"line {1}: ", "строка {1}: "},
    {"the file ends after {1} of the 3 fields of a record",
     "файл кончается после {1} из 3 полей записи"},
    {"the reading stops at {1}, which is not a number",
     "чтение останавливается на {1}, это не число"},
    {"the reading stops at {1} in {2}, which is not a number",
     "чтение останавливается на {1} в {2}, это не число"},
    {"; the record of {1} is wrong already: its fof2 {2} was read as {3}",
     "; запись {1} уже неверна: её fof2 {2} прочитано как {3}"},
    {"; the record of {1} is left out", "; запись {1} пропущена"},
    {" (a decimal comma? the files take a point)", " (десятичная запятая? в файлах нужна точка)"},
    {"; {1} record used", "; использовано записей: {1}"},
    {"; {1} records used", "; использовано записей: {1}"},
    {", the rest of the file is not read", ", остаток файла не прочитан"},
    {"the file holds no field", "в файле нет ни одного поля"},
    {"no record could be read ({1}): {2}", "не прочитано ни одной записи ({1}): {2}"},
    // The regression tables and the study.
    {"only {1} of 12 months could be read; the others are 0",
     "прочитано только {1} из 12 месяцев; остальные равны 0"},
    {"; its entries are 0", "; его значения равны 0"},
    {"'{1}' is not {2}", "'{1}' не {2}"},
    {"'{1}' is not key = value", "'{1}' не вида ключ = значение"},
    {"unknown key '{1}' (known: years, proxy)", "неизвестный ключ '{1}' (известны: years, proxy)"},
    {"{1} is given twice", "{1} задан дважды"},
    {"is longer than {1} bytes: not a study.conf", "длиннее {1} байт: это не study.conf"},
    {"ABCne.dat is a regression against the observed F10.7 and does not match the study's index "
     "{1}",
     "ABCne.dat — регрессия по наблюдаемому F10,7 и не соответствует индексу исследования {1}"},
    {"{1} is not a span of years FIRST-LAST, e.g. 1957-2026",
     "{1} не интервал лет ПЕРВЫЙ-ПОСЛЕДНИЙ, например 1957-2026"},
    {"{1} reaches outside {2} to {3}", "{1} выходит за пределы {2}–{3}"},
    {"{1} ends before it begins", "{1} кончается раньше, чем начинается"},
    {"{1} has {2} years; a monthly median file holds at most {3}",
     "{1} содержит {2} лет; месячный файл медиан вмещает не больше {3}"},
    // The builders.
    {"incomplete (it ends early or holds a non-number); the days it does not hold have no {1}",
     "неполный (кончается раньше времени или содержит не число); у дней, которых в нём нет, нет "
     "{1}"},
    {"{1} → {2} year", "{1} → {2} г."},
    {"{1} → {2} years", "{1} → {2} г."},
    {"no file → {1} year", "нет файла → {1} г."},
    {"no file → {1} years", "нет файла → {1} г."},
    {"not one index file (gfz_{1}.dat to gfz_{2}.dat) could be opened; the monthly median files "
     "were not changed",
     "не открылся ни один файл индексов (gfz_{1}.dat … gfz_{2}.dat); месячные файлы медиан не "
     "изменены"},
    {"an {1} value", "значения {1}"},
    {"a positive {1}", "положительного {1}"},
    {"no month of {1} to {2} has both {3} and a positive fof2 value in the archives; the monthly "
     "median files were not changed",
     "ни в одном месяце {1}–{2} в архивах нет одновременно {3} и положительного fof2; месячные "
     "файлы медиан не изменены"},
    {"{1} of {2}: {3}", "{1} за {2}: {3}"},
    {"{1} is built from whole files only and was not changed",
     "{1} строится только из целых файлов и не изменён"},
    // The year overview.
    {"no record file for {1} under {2}", "нет файлов записей за {1} в {2}"},
    // The imports.
    {"is out of order: its date does not follow the row before it",
     "не по порядку: её дата не следует за предыдущей строкой"},
    {"holds no day rows", "не содержит строк дней"},
    {"already exists; an import overwrites it only when forced",
     "уже существует; импорт перезаписывает его только с --force"},
    {"already exists; an import replaces records only with --force",
     "уже существует; импорт заменяет записи только с --force"},
    {"no header of the input names station {1} (it names none)",
     "ни один заголовок входных данных не называет станцию {1} (не названо ни одной)"},
    {"no header of the input names station {1} (it names {2})",
     "ни один заголовок входных данных не называет станцию {1} (названы {2})"},
    {"the input holds no rows of fof2", "во входных данных нет строк fof2"},
    // The window and the program.
    {"no such folder", "нет такой папки"},
    {"Out of memory", "Не хватает памяти"},
    {"start-up failed", "запуск не удался"},
    {"the name must end in .png, .pdf or .svg", "имя должно кончаться на .png, .pdf или .svg"},
    {"nothing to draw", "нечего рисовать"},
    {"the scale must lie above 0 and at most 16", "масштаб должен быть больше 0 и не больше 16"},
    {"the picture was not written", "изображение не записано"},
    {"Try 'fof2trend --help'.", "Справка: 'fof2trend --help'."},
    {"no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set",
     "нет дисплея, чтобы открыть окно: не заданы ни DISPLAY, ни WAYLAND_DISPLAY"},
    {"no display to open the window on: QT_QPA_PLATFORM is xcb and DISPLAY is not set",
     "нет дисплея, чтобы открыть окно: QT_QPA_PLATFORM равен xcb, а DISPLAY не задан"},
    {"To open the window, run it in a desktop session, or give it a display:\n"
     "  DISPLAY=:0 fof2trend                  a running X server\n"
     "  xvfb-run fof2trend                    a virtual X server (package xvfb)\n"
     "  QT_QPA_PLATFORM=offscreen fof2trend   no screen at all: the window runs unseen\n"
     "The batch commands need no display: fof2trend --help.\n",
     "Чтобы открыть окно, запустите программу в сеансе рабочего стола или дайте ей дисплей:\n"
     "  DISPLAY=:0 fof2trend                  работающий X-сервер\n"
     "  xvfb-run fof2trend                    виртуальный X-сервер (пакет xvfb)\n"
     "  QT_QPA_PLATFORM=offscreen fof2trend   без экрана: окно работает невидимо\n"
     "Пакетным командам дисплей не нужен: fof2trend --help.\n"},
    {"the window could not be opened: {1}", "окно не открывается: {1}"},
    // The batch front end.
    {"warning: {1}", "предупреждение: {1}"},
    {"replaced {1}", "заменён {1}"},
    {"wrote {1}", "записан {1}"},
    {"wrote {1} (incomplete: fewer rows than the year has days)",
     "записан {1} (неполный: строк меньше, чем дней в году)"},
    {"no year written: the list holds no day row",
     "ни один год не записан: в списке нет строк дней"},
    {"replaced {1}: rebuilt from the twelve monthly median files",
     "заменён {1}: пересобран из двенадцати месячных файлов медиан"},
    {"cannot change into it: {1}", "не удаётся перейти в неё: {1}"},
    {"unknown error", "неизвестная ошибка"},
    {"cannot write the output: {1}", "не удаётся записать вывод: {1}"},
    {"the output could not be written ({1}); {2}", "вывод не записывается ({1}); {2}"},
    {"the monthly median files were not changed", "месячные файлы медиан не изменены"},
    {"the year files were not changed", "файлы лет не изменены"},
    {"ABCf2.dat was not changed", "ABCf2.dat не изменён"},
    {"could not be put back ({1})", "не удаётся вернуть на место ({1})"},
    {"line {1}: a field longer than {2} characters; a monthly median file holds short numbers",
     "строка {1}: поле длиннее {2} символов; в месячном файле медиан короткие числа"},
    {"no daily record archive: the folder {1} does not exist (give the root of the record files "
     "with --drive-f DIR or FOF2TREND_DRIVE_F)",
     "нет архива суточных записей: папки {1} нет (укажите корень файлов записей через --drive-f "
     "ПАПКА или FOF2TREND_DRIVE_F)"},
    {"; nor does the station folder {1} (give its root with --drive-d DIR or FOF2TREND_DRIVE_D)",
     "; нет и папки станций {1} (укажите её корень через --drive-d ПАПКА или FOF2TREND_DRIVE_D)"},
    {"could not be written", "не записывается"},
    {"could not be put in place", "не удаётся поставить на место"},
    {"{1} of {2} rows failed (see their error)", "{1} из {2} строк с ошибкой (см. их ошибку)"},
};

}  // namespace

std::span<const MessageRow> RussianMessages() { return Rows; }

}  // namespace fof2
