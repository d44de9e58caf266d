<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ElementBoxes</name>
    <message>
        <source>Смесь газов</source>
        <translation>Gas mixture</translation>
    </message>
</context>
<context>
    <name>Form12</name>
    <message>
        <source>%1 -1-й        длина волны %2 нм</source>
        <translation>%1 -1st        wavelength %2 nm</translation>
    </message>
    <message>
        <source>%1 -1-й         длина волны %2 нм</source>
        <translation>%1 -1st         wavelength %2 nm</translation>
    </message>
    <message>
        <source>%1 -2-й         длина волны %2 нм</source>
        <translation>%1 -2nd         wavelength %2 nm</translation>
    </message>
    <message>
        <source>смешение цветов</source>
        <translation>colour mixing</translation>
    </message>
    <message>
        <source>1-й цвет: %1, 2-й цвет: %2.</source>
        <translation>1st colour: %1, 2nd colour: %2.</translation>
    </message>
    <message>
        <source>не выбран</source>
        <translation>not chosen</translation>
    </message>
    <message>
        <source>%1 нм</source>
        <translation>%1 nm</translation>
    </message>
    <message>
        <source>Смесь %1</source>
        <translation>Mixture %1</translation>
    </message>
    <message>
        <source>Спектр: выбор цвета</source>
        <translation>Spectrum: choosing a colour</translation>
    </message>
    <message>
        <source>Сбросить оба цвета на белый</source>
        <translation>Reset both colours to white</translation>
    </message>
    <message>
        <source>Смесь цветов</source>
        <translation>Colour mixture</translation>
    </message>
    <message>
        <source>Стрелки: курсор по спектру (с Shift на десять столбцов); Enter: выбрать цвет под курсором; Shift+Enter: стереть рисунок, как правая кнопка мыши</source>
        <translation>Arrows: cursor along the spectrum (ten columns at a time with Shift); Enter: choose the colour under the cursor; Shift+Enter: erase the drawing, as the right mouse button does</translation>
    </message>
    <message>
        <source>F2 или щелчок по свободному месту окна: назад в главное окно. F11 — во весь экран, F11 или Esc — обратно. Ctrl+= или Ctrl++ — крупнее, Ctrl+− — мельче, Ctrl+0 — обычный размер. F1 — все клавиши.</source>
        <translation>F2 or a click on an empty part of the window: back to the main window. F11: full screen, F11 or Esc: back. Ctrl+= or Ctrl++: larger, Ctrl+−: smaller, Ctrl+0: normal size. F1: all keys.</translation>
    </message>
</context>
<context>
    <name>Form5</name>
    <message>
        <source>Люменика</source>
        <translation>Lumenica</translation>
    </message>
    <message>
        <source>Автор</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Ещё раз</source>
        <translation>Again</translation>
    </message>
    <message>
        <source>Смесь газов</source>
        <translation>Gas mixture</translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Нажми</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>Ширина щели каллиматора</source>
        <translation>Collimator slit width</translation>
    </message>
    <message>
        <source>Спектр  поглощения</source>
        <translation>Absorption spectrum</translation>
    </message>
    <message>
        <source>Спектр излучения</source>
        <translation>Emission spectrum</translation>
    </message>
    <message>
        <source>F11 — во весь экран, F11 или Esc — обратно. Ctrl+= или Ctrl++ — крупнее, Ctrl+− — мельче, Ctrl+0 — обычный размер; Ctrl с колесом мыши — то же. F1 — все клавиши.</source>
        <translation>F11: full screen, F11 or Esc: back. Ctrl+= or Ctrl++: larger, Ctrl+−: smaller, Ctrl+0: normal size; Ctrl with the mouse wheel does the same. F1: all keys.</translation>
    </message>
    <message>
        <source>Ширина щели каллиматора %1 мм</source>
        <translation>Collimator slit width %1 mm</translation>
    </message>
    <message>
        <source>Спектры излучения и поглощения газов</source>
        <translation>Emission and absorption spectra of gases</translation>
    </message>
    <message>
        <source>&lt;= Спектр  поглощения</source>
        <translation>&lt;= Absorption spectrum</translation>
    </message>
    <message>
        <source>&lt;= Спектр  излучения</source>
        <translation>&lt;= Emission spectrum</translation>
    </message>
    <message>
        <source>Выберите цвет линий, которые Вы видите в спектре излучения газа.</source>
        <translation>Choose the colour of the lines you see in the emission spectrum of the gas.</translation>
    </message>
    <message>
        <source> Выберите химический элемент. Нажмите &apos;Пуск&apos;. Увидев линии излучения газа, нажмите &apos;Стоп&apos;. Нажмите &apos;Очистка&apos;</source>
        <translation> Choose a chemical element. Press &apos;Start&apos;. When you see the emission lines of the gas, press &apos;Stop&apos;. Press &apos;Clear&apos;</translation>
    </message>
    <message>
        <source> Выберите химический элемент. Нажмите &apos;Пуск&apos;. Увидев линии излучения газа, нажмите &apos;Стоп&apos;. Сравните, сделайте вывод, сделайте копию экрана через Paint. Сохраните в своей папке. Нажмите &apos;Очистка&apos;</source>
        <translation> Choose a chemical element. Press &apos;Start&apos;. When you see the emission lines of the gas, press &apos;Stop&apos;. Compare them, draw a conclusion, take a screenshot with Paint. Save it in your folder. Press &apos;Clear&apos;</translation>
    </message>
    <message>
        <source>Выберите кнопку &apos;Нажми&apos;, затем те газы, спектры которых есть в этой смеси газов. Если правильно выбран газ, то спектрограмма не меняется. При неверном выборе появятся новые линии. После каждого выбора, нажмите кнопку &apos;Проверка&apos;, после окончания выбора, нажмите &apos;Очистить&apos;</source>
        <translation>Press the &apos;Pick&apos; button, then the gases whose spectra are in this gas mixture. If you chose the right gas, the spectrogram does not change. A wrong choice brings new lines. After each choice, press the &apos;Check&apos; button; when you have finished choosing, press &apos;Clear&apos;</translation>
    </message>
    <message>
        <source>cd1=%1 n=%2</source>
        <translation>cd1=%1 n=%2</translation>
    </message>
    <message>
        <source>Ещё!</source>
        <translation>More!</translation>
    </message>
    <message>
        <source>Нажмите &apos;Очистить&apos; и Сравните с Вашим выбором %1</source>
        <translation>Press &apos;Clear&apos; and compare with your choice:%1</translation>
    </message>
    <message>
        <source>Спектры газов %1</source>
        <translation>Spectra of the gases:%1</translation>
    </message>
    <message>
        <source>%1     %2 нм   %3 мкм.  Цвет %4</source>
        <translation>%1     %2 nm   %3 µm.  Colour:%4</translation>
    </message>
    <message>
        <source> красный</source>
        <translation> red</translation>
    </message>
    <message>
        <source> оранжевый</source>
        <translation> orange</translation>
    </message>
    <message>
        <source> жёлтый</source>
        <translation> yellow</translation>
    </message>
    <message>
        <source> зелёный</source>
        <translation> green</translation>
    </message>
    <message>
        <source> голубой</source>
        <translation> light blue</translation>
    </message>
    <message>
        <source> синий</source>
        <translation> blue</translation>
    </message>
    <message>
        <source> фиолетовый</source>
        <translation> violet</translation>
    </message>
    <message>
        <source>спектроскоп</source>
        <translation>spectroscope</translation>
    </message>
    <message>
        <source>Газы: %1</source>
        <translation>Gases: %1</translation>
    </message>
    <message>
        <source>Газы не выбраны</source>
        <translation>No gases chosen</translation>
    </message>
    <message>
        <source>Газы: смесь газов</source>
        <translation>Gases: a gas mixture</translation>
    </message>
    <message>
        <source>%1. Ширина щели %2 мм.</source>
        <translation>%1. Slit width %2 mm.</translation>
    </message>
    <message>
        <source>Спектр</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>%1, курсор%2 нм</source>
        <translation>%1, cursor at%2 nm</translation>
    </message>
    <message>
        <source>Ширина щели</source>
        <translation>Slit width</translation>
    </message>
    <message>
        <source>Об авторе</source>
        <translation>About the author</translation>
    </message>
    <message>
        <source>Призма: закрыть</source>
        <translation>Prism: close</translation>
    </message>
    <message>
        <source>Спектроскоп: закрыть</source>
        <translation>Spectroscope: close</translation>
    </message>
    <message>
        <source>Стрелки влево и вправо: курсор по спектру (с Shift на десять столбцов); вверх и вниз: полоса спектра или чёрное поле; Enter или пробел: измерить длину волны под курсором</source>
        <translation>Left and right arrows: cursor along the spectrum (ten columns at a time with Shift); up and down: the band of the spectrum or the black field; Enter or Space: measure the wavelength under the cursor</translation>
    </message>
    <message>
        <source>Стрелка вправо или вверх, Page Up: шире; стрелка влево или вниз, Page Down: уже; Home: самая узкая; End: самая широкая</source>
        <translation>Right or up arrow, Page Up: wider; left or down arrow, Page Down: narrower; Home: narrowest; End: widest</translation>
    </message>
    <message>
        <source>Щелчок или F2: окно смешения цветов</source>
        <translation>Click or F2: the colour-mixing window</translation>
    </message>
    <message>
        <source>Щелчок или F3: показать панель «Автор»</source>
        <translation>Click or F3: show the Author panel</translation>
    </message>
    <message>
        <source>Щелчок или Esc: закрыть панель</source>
        <translation>Click or Esc: close the panel</translation>
    </message>
    <message>
        <source>Перетаскивание: левая кнопка начинает, правая кнопка или Esc заканчивает; Esc ещё раз закрывает панель</source>
        <translation>Dragging: the left button starts it, the right button or Esc ends it; Esc once more closes the panel</translation>
    </message>
</context>
<context>
    <name>KeyHelp</name>
    <message>
        <source>эта справка</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>Главное окно</source>
        <translation>Main window</translation>
    </message>
    <message>
        <source>перейти к следующему или предыдущему элементу окна</source>
        <translation>go to the next or previous control of the window</translation>
    </message>
    <message>
        <source>Пробел</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>поставить или снять галочку газа, нажать выбранную кнопку</source>
        <translation>tick or untick a gas, press the selected button</translation>
    </message>
    <message>
        <source>→ или ↑</source>
        <translation>→ or ↑</translation>
    </message>
    <message>
        <source>шире щель коллиматора (на полосе прокрутки)</source>
        <translation>wider collimator slit (on the scroll bar)</translation>
    </message>
    <message>
        <source>← или ↓</source>
        <translation>← or ↓</translation>
    </message>
    <message>
        <source>уже щель коллиматора</source>
        <translation>narrower collimator slit</translation>
    </message>
    <message>
        <source>шире или уже щель на один шаг</source>
        <translation>slit one step wider or narrower</translation>
    </message>
    <message>
        <source>самая узкая или самая широкая щель</source>
        <translation>narrowest or widest slit</translation>
    </message>
    <message>
        <source>на спектре: курсор на один столбец (с Shift — на десять)</source>
        <translation>on the spectrum: cursor by one column (by ten with Shift)</translation>
    </message>
    <message>
        <source>на спектре: курсор в полосу спектра или в чёрное поле</source>
        <translation>on the spectrum: cursor into the band of the spectrum or the black field</translation>
    </message>
    <message>
        <source>Enter или Пробел</source>
        <translation>Enter or Space</translation>
    </message>
    <message>
        <source>на спектре: измерить длину волны под курсором</source>
        <translation>on the spectrum: measure the wavelength under the cursor</translation>
    </message>
    <message>
        <source>перейти в окно смешения цветов и обратно</source>
        <translation>go to the colour-mixing window and back</translation>
    </message>
    <message>
        <source>показать панель «Автор»</source>
        <translation>show the Author panel</translation>
    </message>
    <message>
        <source>закончить перетаскивание панели «Автор», ещё раз — закрыть её</source>
        <translation>end dragging the Author panel; once more: close it</translation>
    </message>
    <message>
        <source>Окно смешения цветов</source>
        <translation>Colour-mixing window</translation>
    </message>
    <message>
        <source>на спектре: курсор (с Shift — на десять столбцов)</source>
        <translation>on the spectrum: cursor (by ten columns with Shift)</translation>
    </message>
    <message>
        <source>на спектре: выбрать цвет под курсором</source>
        <translation>on the spectrum: choose the colour under the cursor</translation>
    </message>
    <message>
        <source>на спектре: стереть рисунок, как правая кнопка мыши</source>
        <translation>on the spectrum: erase the drawing, as the right mouse button does</translation>
    </message>
    <message>
        <source>вернуться в главное окно</source>
        <translation>back to the main window</translation>
    </message>
    <message>
        <source>Рисунок окна для рабочего листа</source>
        <translation>Picture of the window for a worksheet</translation>
    </message>
    <message>
        <source>сохранить рисунок окна</source>
        <translation>save a picture of the window</translation>
    </message>
    <message>
        <source>копировать рисунок окна</source>
        <translation>copy a picture of the window</translation>
    </message>
    <message>
        <source>напечатать рисунок окна</source>
        <translation>print a picture of the window</translation>
    </message>
    <message>
        <source>посмотреть рисунок перед печатью</source>
        <translation>preview the picture before printing</translation>
    </message>
    <message>
        <source>Экран</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>во весь экран и обратно</source>
        <translation>full screen and back</translation>
    </message>
    <message>
        <source>выйти из полноэкранного режима (когда панель «Автор» закрыта)</source>
        <translation>leave full screen (when the Author panel is closed)</translation>
    </message>
    <message>
        <source>Ctrl+= или Ctrl++</source>
        <translation>Ctrl+= or Ctrl++</translation>
    </message>
    <message>
        <source>крупнее</source>
        <translation>larger</translation>
    </message>
    <message>
        <source>мельче</source>
        <translation>smaller</translation>
    </message>
    <message>
        <source>обычный размер</source>
        <translation>normal size</translation>
    </message>
    <message>
        <source>Сенсорный экран</source>
        <translation>Touch screen</translation>
    </message>
    <message>
        <source>касание</source>
        <translation>tap</translation>
    </message>
    <message>
        <source>как щелчок левой кнопкой мыши</source>
        <translation>as a click of the left mouse button</translation>
    </message>
    <message>
        <source>удержание 0.6 с</source>
        <translation>hold 0.6 s</translation>
    </message>
    <message>
        <source>как правая кнопка мыши: в окне смешения цветов стирает рисунок</source>
        <translation>as the right mouse button: erases the drawing in the colour-mixing window</translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Люменика</source>
        <translation>Lumenica</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Поверните устройство набок или сделайте окно браузера шире: так окно Люменики поместится на экране целиком.</source>
        <translation>Turn the device on its side or make the browser window wider, so that the whole Lumenica window fits on the screen.</translation>
    </message>
    <message>
        <source>Окно Люменики не помещается на этой странице. Сделайте окно браузера больше.</source>
        <translation>The Lumenica window does not fit on this page. Make the browser window larger.</translation>
    </message>
</context>
<context>
    <name>WindowScale</name>
    <message>
        <source>Крупнее</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation>Normal size</translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Выйти из полноэкранного режима</source>
        <translation>Leave full screen</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>спектр</source>
        <translation>spectrum</translation>
    </message>
    <message>
        <source>папки «%1» нет</source>
        <translation>there is no folder “%1”</translation>
    </message>
    <message>
        <source>«%1» — не папка</source>
        <translation>“%1” is not a folder</translation>
    </message>
    <message>
        <source>это имя папки</source>
        <translation>that is the name of a folder</translation>
    </message>
    <message>
        <source>нет права записи в папку «%1»</source>
        <translation>no permission to write to the folder “%1”</translation>
    </message>
    <message>
        <source>файл не удалось записать: возможно, диск заполнен или недоступен</source>
        <translation>the file could not be written: the disk may be full or unavailable</translation>
    </message>
    <message>
        <source>Не удалось сохранить рисунок в «%1»: %2.</source>
        <translation>Could not save the picture to “%1”: %2.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок не сохранён</source>
        <translation>Picture not saved</translation>
    </message>
    <message>
        <source>Не напечатано</source>
        <translation>Not printed</translation>
    </message>
    <message>
        <source>Не удалось начать печать. Проверьте принтер или имя файла.</source>
        <translation>Printing could not start. Check the printer or the file name.</translation>
    </message>
    <message>
        <source>Не удалось напечатать в файл «%1»: %2.</source>
        <translation>Could not print to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Предварительный просмотр</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Файл %1</source>
        <translation>%1 file</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Диск</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Рисунок не скопирован</source>
        <translation>Picture not copied</translation>
    </message>
    <message>
        <source>Браузер не разрешил скопировать рисунок. Сохраните его клавишами Ctrl+S.</source>
        <translation>The browser did not allow the picture to be copied. Save it with Ctrl+S.</translation>
    </message>
    <message>
        <source>Не удалось подготовить страницу для печати.</source>
        <translation>The page could not be prepared for printing.</translation>
    </message>
    <message>
        <source>Браузер не открыл новую вкладку, поэтому страница скачана файлом PDF. Откройте его, чтобы посмотреть и напечатать.</source>
        <translation>The browser did not open a new tab, so the page was downloaded as a PDF file. Open it to look at it and print it.</translation>
    </message>
</context>
</TS>
