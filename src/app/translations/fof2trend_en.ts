<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>TForm1</name>
    <message>
        <source>Тренды fof2 и солнечная активность F10,7</source>
        <translation>fof2 trends and solar activity F10.7</translation>
    </message>
    <message>
        <source>месяцы</source>
        <translation>month</translation>
    </message>
    <message>
        <source>Порядок тренда</source>
        <translation>Trend order</translation>
    </message>
    <message>
        <source>Mediana F107</source>
        <translation>Median F10.7</translation>
    </message>
    <message>
        <source>Регрессия</source>
        <translation>Regression</translation>
    </message>
    <message>
        <source>Выбор регрессии</source>
        <translation>Regression</translation>
    </message>
    <message>
        <source>Выбор параметра</source>
        <translation>Parameter</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>нет значения</source>
        <translation>no value</translation>
    </message>
    <message>
        <source>Сохранить изображение…</source>
        <translation>Save image…</translation>
    </message>
    <message>
        <source>Копировать изображение</source>
        <translation>Copy image</translation>
    </message>
    <message>
        <source>Копировать данные</source>
        <translation>Copy data</translation>
    </message>
    <message>
        <source>Сохранить данные…</source>
        <translation>Save data…</translation>
    </message>
    <message>
        <source>Показать легенду</source>
        <translation>Show legend</translation>
    </message>
    <message>
        <source>Исходный масштаб</source>
        <translation>Original scale</translation>
    </message>
    <message>
        <source>Сохранить для публикации…</source>
        <translation>Save for print…</translation>
    </message>
    <message>
        <source>Файл стиля…</source>
        <translation>Style file…</translation>
    </message>
    <message>
        <source>Стиль рисунка</source>
        <translation>Figure style</translation>
    </message>
    <message>
        <source>Стиль:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Стили рисунков (*.style)</source>
        <translation>Figure styles (*.style)</translation>
    </message>
    <message>
        <source>Сохранить окно…</source>
        <translation>Save window…</translation>
    </message>
    <message>
        <source>Масштаб PNG</source>
        <translation>PNG scale</translation>
    </message>
    <message>
        <source>Пикселей PNG на пиксель экрана:</source>
        <translation>PNG pixels per screen pixel:</translation>
    </message>
    <message>
        <source>серия</source>
        <translation>series</translation>
    </message>
    <message>
        <source>Чтение суточных архивов: %1 год</source>
        <translation>Reading the daily archives: %1</translation>
    </message>
    <message>
        <source>Запись месячных файлов</source>
        <translation>Writing the monthly files</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Остановка после текущего года…</source>
        <translation>Stopping after the current year…</translation>
    </message>
    <message>
        <source>год</source>
        <comment>1</comment>
        <translation>year</translation>
    </message>
    <message>
        <source>год</source>
        <comment>21, 31, …</comment>
        <translation>years</translation>
    </message>
    <message>
        <source>года</source>
        <translation>years</translation>
    </message>
    <message>
        <source>лет</source>
        <translation>years</translation>
    </message>
    <message>
        <source>Новые месячные медианы вычислены. Годы в файле каждого месяца, сейчас → после:

</source>
        <translation>The new monthly medians are computed. The years in each month&apos;s file, now → after:

</translation>
    </message>
    <message>
        <source>нет файла</source>
        <translation>no file</translation>
    </message>
    <message>
        <source>
Заменить файлы fof2_f107_01.dat … fof2_f107_12.dat?</source>
        <translation>
Replace the files fof2_f107_01.dat … fof2_f107_12.dat?</translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Тренды fof2 и солнечная активность </source>
        <translation>fof2 trends and solar activity </translation>
    </message>
    <message>
        <source>Открыть папку исследования…</source>
        <translation>Open study folder…</translation>
    </message>
    <message>
        <source>Открыть папку исследования</source>
        <translation>Open study folder</translation>
    </message>
    <message>
        <source>Недавние папки</source>
        <translation>Recent folders</translation>
    </message>
    <message>
        <source>Месячные медианы пересобраны: файлы fof2_f107_01.dat … fof2_f107_12.dat заменены. Графики построены по новым файлам.</source>
        <translation>The monthly medians were rebuilt: the files fof2_f107_01.dat … fof2_f107_12.dat were replaced. The charts are drawn from the new files.</translation>
    </message>
    <message>
        <source>ABCf2.dat пересобран из двенадцати месячных файлов. Он будет использован со следующего запуска программы; до тех пор графики строятся по таблице, прочитанной при запуске.</source>
        <translation>ABCf2.dat was rebuilt from the twelve monthly files. It is used from the next start of the program; until then the charts are drawn from the table read at start-up.</translation>
    </message>
    <message>
        <source>Замена отменена: месячные файлы не изменены</source>
        <translation>Replacement cancelled: the monthly files were not changed</translation>
    </message>
    <message>
        <source>Статистика тренда…</source>
        <translation>Trend statistics…</translation>
    </message>
    <message>
        <source>н/д</source>
        <translation>n/a</translation>
    </message>
    <message>
        <source>Статистика тренда: регрессия </source>
        <translation>Trend statistics: regression </translation>
    </message>
    <message>
        <source>Отклонения Dfof2 (Chart3) по месяцам: наклоны и 95% интервалы в кГц/год. * — p &lt; 0.05: тест отвергает «тренда нет» на уровне 5%.</source>
        <translation>The deviations Dfof2 (Chart3) by month: slopes and 95% intervals in kHz/year. * marks p &lt; 0.05, where the test rejects &quot;no trend&quot; at the 5% level.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Сохранить статистику тренда</source>
        <translation>Save the trend statistics</translation>
    </message>
    <message>
        <source>Статистика тренда недоступна: </source>
        <translation>Trend statistics not available: </translation>
    </message>
    <message>
        <source>Наклон Сена %1 кГц/год, 95% интервал %2; p Манна–Кендалла %3, p Хамеда–Рао %4</source>
        <translation>Sen slope %1 kHz/year, 95% CI %2; Mann–Kendall p %3, Hamed–Rao p %4</translation>
    </message>
    <message>
        <source>значение</source>
        <translation>value</translation>
    </message>
    <message>
        <source>годы</source>
        <translation>years</translation>
    </message>
    <message>
        <source>fof2, МГц</source>
        <translation>fof2, MHz</translation>
    </message>
    <message>
        <source>F10,7</source>
        <translation>F10.7</translation>
    </message>
    <message>
        <source>Dfof2, кГц</source>
        <translation>Dfof2, kHz</translation>
    </message>
    <message>
        <source>месяцы</source>
        <translation>months</translation>
    </message>
    <message>
        <source>день года</source>
        <translation>day of year</translation>
    </message>
    <message>
        <source>запись; станция × 100</source>
        <translation>record; station × 100</translation>
    </message>
    <message>
        <source>Карта трендов…</source>
        <translation>Trend map…</translation>
    </message>
    <message>
        <source>Карта трендов</source>
        <translation>Trend map</translation>
    </message>
    <message>
        <source>тренд, кГц/год</source>
        <translation>trend, kHz/yr</translation>
    </message>
    <message>
        <source>тренд, %/год</source>
        <translation>trend, %/yr</translation>
    </message>
    <message>
        <source>p тренда</source>
        <translation>p of the trend</translation>
    </message>
    <message>
        <source>Индекс:</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>Модель:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>Величина:</source>
        <translation>Measure:</translation>
    </message>
    <message>
        <source>Щелчок по клетке показывает её точки и тренд остатков.</source>
        <translation>Click a cell to see its points and the trend of its residuals.</translation>
    </message>
    <message>
        <source> ч</source>
        <translation> h</translation>
    </message>
    <message>
        <source>тренд </source>
        <translation>trend </translation>
    </message>
    <message>
        <source> кГц/год, 95% с учётом r1: </source>
        <translation> kHz/yr, 95% widened for r1: </translation>
    </message>
    <message>
        <source>Сен </source>
        <translation>Sen </translation>
    </message>
    <message>
        <source>, Манн–Кендалл p = </source>
        <translation>, Mann–Kendall p = </translation>
    </message>
    <message>
        <source>, совместная модель </source>
        <translation>, joint model </translation>
    </message>
    <message>
        <source> кГц/год</source>
        <translation> kHz/yr</translation>
    </message>
    <message>
        <source>foF2, МГц</source>
        <translation>foF2, MHz</translation>
    </message>
    <message>
        <source>год</source>
        <translation>year</translation>
    </message>
    <message>
        <source>остаток, кГц</source>
        <translation>residual, kHz</translation>
    </message>
    <message>
        <source>«Регрессия» строит таблицу заново по месячным файлам этой папки и перерисовывает графики по ней.</source>
        <translation>“Regression” fits the table anew to this folder&apos;s monthly files and draws the charts with it.</translation>
    </message>
    <message>
        <source>Регрессия</source>
        <translation>Regression</translation>
    </message>
    <message>
        <source>Построено заново по месячным файлам этой папки: %1. Графики построены по новым таблицам.</source>
        <translation>Fitted anew to this folder&apos;s monthly files: %1. The charts are drawn with the new tables.</translation>
    </message>
</context>
</TS>
