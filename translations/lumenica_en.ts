<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>ElementBoxes</name>
    <message>
        <source>Смесь газов</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form12</name>
    <message>
        <source>%1 -1-й        длина волны %2 нм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 -1-й         длина волны %2 нм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 -2-й         длина волны %2 нм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>смешение цветов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-й цвет: %1, 2-й цвет: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не выбран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 нм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Смесь %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектр: выбор цвета</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сбросить оба цвета на белый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Смесь цветов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стрелки: курсор по спектру (с Shift на десять столбцов); Enter: выбрать цвет под курсором; Shift+Enter: стереть рисунок, как правая кнопка мыши</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F2 или щелчок по свободному месту окна: назад в главное окно. F11 — во весь экран, F11 или Esc — обратно. Ctrl+= или Ctrl++ — крупнее, Ctrl+− — мельче, Ctrl+0 — обычный размер. F1 — все клавиши.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Form5</name>
    <message>
        <source>Люменика</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Автор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пуск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ещё раз</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Смесь газов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нажми</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ширина щели каллиматора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектр  поглощения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектр излучения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F11 — во весь экран, F11 или Esc — обратно. Ctrl+= или Ctrl++ — крупнее, Ctrl+− — мельче, Ctrl+0 — обычный размер; Ctrl с колесом мыши — то же. F1 — все клавиши.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ширина щели каллиматора %1 мм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектры излучения и поглощения газов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;= Спектр  поглощения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;= Спектр  излучения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите цвет линий, которые Вы видите в спектре излучения газа.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Выберите химический элемент. Нажмите &apos;Пуск&apos;. Увидев линии излучения газа, нажмите &apos;Стоп&apos;. Нажмите &apos;Очистка&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Выберите химический элемент. Нажмите &apos;Пуск&apos;. Увидев линии излучения газа, нажмите &apos;Стоп&apos;. Сравните, сделайте вывод, сделайте копию экрана через Paint. Сохраните в своей папке. Нажмите &apos;Очистка&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выберите кнопку &apos;Нажми&apos;, затем те газы, спектры которых есть в этой смеси газов. Если правильно выбран газ, то спектрограмма не меняется. При неверном выборе появятся новые линии. После каждого выбора, нажмите кнопку &apos;Проверка&apos;, после окончания выбора, нажмите &apos;Очистить&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cd1=%1 n=%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ещё!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нажмите &apos;Очистить&apos; и Сравните с Вашим выбором %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектры газов %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1     %2 нм   %3 мкм.  Цвет %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> красный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> оранжевый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> жёлтый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> зелёный</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> голубой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> синий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> фиолетовый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>спектроскоп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Газы: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Газы не выбраны</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Газы: смесь газов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Ширина щели %2 мм.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, курсор%2 нм</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ширина щели</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Об авторе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Призма: закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Спектроскоп: закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стрелки влево и вправо: курсор по спектру (с Shift на десять столбцов); вверх и вниз: полоса спектра или чёрное поле; Enter или пробел: измерить длину волны под курсором</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стрелка вправо или вверх, Page Up: шире; стрелка влево или вниз, Page Down: уже; Home: самая узкая; End: самая широкая</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щелчок или F2: окно смешения цветов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щелчок или F3: показать панель «Автор»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Щелчок или Esc: закрыть панель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перетаскивание: левая кнопка начинает, правая кнопка или Esc заканчивает; Esc ещё раз закрывает панель</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyHelp</name>
    <message>
        <source>эта справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Главное окно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>перейти к следующему или предыдущему элементу окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пробел</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>поставить или снять галочку газа, нажать выбранную кнопку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>→ или ↑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шире щель коллиматора (на полосе прокрутки)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>← или ↓</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>уже щель коллиматора</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>шире или уже щель на один шаг</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>самая узкая или самая широкая щель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на спектре: курсор на один столбец (с Shift — на десять)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на спектре: курсор в полосу спектра или в чёрное поле</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter или Пробел</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на спектре: измерить длину волны под курсором</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>перейти в окно смешения цветов и обратно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>показать панель «Автор»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>закончить перетаскивание панели «Автор», ещё раз — закрыть её</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Окно смешения цветов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на спектре: курсор (с Shift — на десять столбцов)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на спектре: выбрать цвет под курсором</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на спектре: стереть рисунок, как правая кнопка мыши</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вернуться в главное окно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рисунок окна для рабочего листа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сохранить рисунок окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>копировать рисунок окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>напечатать рисунок окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>посмотреть рисунок перед печатью</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>во весь экран и обратно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>выйти из полноэкранного режима (когда панель «Автор» закрыта)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+= или Ctrl++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>крупнее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>мельче</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>обычный размер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сенсорный экран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>касание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>как щелчок левой кнопкой мыши</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удержание 0.6 с</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>как правая кнопка мыши: в окне смешения цветов стирает рисунок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Клавиши</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Люменика</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Поверните устройство набок или сделайте окно браузера шире: так окно Люменики поместится на экране целиком.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Окно Люменики не помещается на этой странице. Сделайте окно браузера больше.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowScale</name>
    <message>
        <source>Крупнее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обычный размер</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Во весь экран</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выйти из полноэкранного режима</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>спектр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>папки «%1» нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» — не папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это имя папки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет права записи в папку «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл не удалось записать: возможно, диск заполнен или недоступен</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить рисунок в «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рисунок не сохранён</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не напечатано</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось начать печать. Проверьте принтер или имя файла.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось напечатать в файл «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предварительный просмотр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Папка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Диск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рисунок не скопирован</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Браузер не разрешил скопировать рисунок. Сохраните его клавишами Ctrl+S.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось подготовить страницу для печати.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Браузер не открыл новую вкладку, поэтому страница скачана файлом PDF. Откройте его, чтобы посмотреть и напечатать.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
