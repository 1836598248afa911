<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>Quarzel</name>
    <message>
        <source>Вам нужно собрать несколько кристаллов, чтобы пропустили в дверь. Помните: если сбросить камень на врага, он взорвется.</source>
        <translation>Collect enough crystals and the door lets you through. Remember: drop a boulder on an enemy and it explodes.</translation>
    </message>
    <message>
        <source>Made by the Quarzel team</source>
        <translation>Made by the Quarzel team</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>for Windows</source>
        <translation>for Windows</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Таблица рекордов</source>
        <translation>Hiscore table</translation>
    </message>
    <message>
        <source>Рекорды</source>
        <translation>Hiscores</translation>
    </message>
    <message>
        <source>Выберите уровень</source>
        <translation>Choose a level</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Предпросмотр</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Выберите набор уровней</source>
        <translation>Choose a level pack</translation>
    </message>
    <message>
        <source>Выберите набор</source>
        <translation>Choose a pack</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Ввод</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Новая</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Отключить/включить звук</source>
        <translation>Sound off/on</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Следующий</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Предыдущий</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Рестарт</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Выбрать...</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>Редактировать набор</source>
        <translation>Edit the pack</translation>
    </message>
    <message>
        <source>Набор уровней...</source>
        <translation>Level pack...</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Решение</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Quarzel for Windows</source>
        <translation>Quarzel for Windows</translation>
    </message>
    <message>
        <source>файл не найден.</source>
        <translation>file not found.</translation>
    </message>
    <message>
        <source>не найден текстовый редактор.</source>
        <translation>no text editor was found.</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Вы уж как-нибудь сами.</source>
        <translation>You are on your own here.</translation>
    </message>
    <message>
        <source>Все!</source>
        <translation>All done!</translation>
    </message>
    <message>
        <source>Поздравляю! Все уровни пройдены.<byte value="xd"/>
Посмотреть, какие еще остались наборы уровней, можно, выбрав меню Уровень/Набор уровней (Ctrl+L).</source>
        <translation>Congratulations! You have finished every level.<byte value="xd"/>
To see which other level packs there are, choose Level/Level pack... in the menu (Ctrl+L).</translation>
    </message>
    <message>
        <source>Поздравляю!</source>
        <translation>Congratulations!</translation>
    </message>
    <message>
        <source>Вы набрали много очков и попали в таблицу рекордов. Введите имя, под которым Вас туда записать:</source>
        <translation>You scored high enough for the hiscore table. Enter the name to write in it:</translation>
    </message>
    <message>
        <source>это не файл набора уровней</source>
        <translation>it is not a level pack file</translation>
    </message>
    <message>
        <source>Не удалось открыть набор уровней &quot;%1&quot;: %2</source>
        <translation>Cannot open the level pack &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Не удалось открыть набор уровней в редакторе: %1</source>
        <translation>Cannot open the level pack in an editor: %1</translation>
    </message>
    <message>
        <source>Не удалось сохранить рекорд в файл &quot;%1&quot;.</source>
        <translation>Cannot save the hiscore in the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>нет прав на чтение файла</source>
        <translation>no permission to read the file</translation>
    </message>
    <message>
        <source>файл не читается</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>файл записан в кодировке UTF-16, а набор уровней читается в UTF-8 или Windows-1251</source>
        <translation>the file is written in UTF-16, but a level pack is read in UTF-8 or Windows-1251</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки в файл &quot;%1&quot;.</source>
        <translation>Cannot save the settings in the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось сохранить пройденные уровни в файл &quot;%1&quot;. Игра идёт, но новые отметки не сохраняются.</source>
        <translation>Cannot save the completed levels in the file &quot;%1&quot;. The game goes on, but new marks are not kept.</translation>
    </message>
    <message>
        <source>Не удалось записать игру в папку &quot;%1&quot;: %2. Игра идёт без записи.</source>
        <translation>Cannot record the game in the folder &quot;%1&quot;: %2. The game goes on without a recording.</translation>
    </message>
    <message>
        <source>Не удалось сохранить лучшее прохождение уровня %1 в файл &quot;%2&quot;. Прежнее осталось как было.</source>
        <translation>Cannot keep the best run of level %1 in the file &quot;%2&quot;. The one kept before stays as it was.</translation>
    </message>
    <message>
        <source>это не папка</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>a write error</translation>
    </message>
    <message>
        <source>повтор: игра разошлась с записью</source>
        <translation>replay: the game parted from the recording</translation>
    </message>
    <message>
        <source>%1:%2,%3</source>
        <translation>%1:%2.%3</translation>
    </message>
    <message>
        <source>Рекорд этого уровня не сохранился.</source>
        <translation>The record of this level was not kept.</translation>
    </message>
    <message>
        <source>камень</source>
        <translation>boulder</translation>
    </message>
    <message>
        <source>кристалл</source>
        <translation>crystal</translation>
    </message>
    <message>
        <source>ползун</source>
        <translation>crawler</translation>
    </message>
    <message>
        <source>бабочка</source>
        <translation>butterfly</translation>
    </message>
    <message>
        <source>взрыв</source>
        <translation>explosion</translation>
    </message>
    <message>
        <source>стрела</source>
        <translation>arrow</translation>
    </message>
    <message>
        <source>перезапуск</source>
        <translation>restart</translation>
    </message>
    <message>
        <source>Уровень %1: попыток %2, пройден %3, лучшее время %4, гибелей %5</source>
        <translation>Level %1: %2 attempts, completed %3, best time %4, %5 deaths</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Записей игр этого набора пока нет.</source>
        <translation>No game of this pack has been recorded yet.</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source> — практика</source>
        <translation> — practice</translation>
    </message>
    <message>
        <source>повтор окончен</source>
        <translation>replay over</translation>
    </message>
    <message>
        <source>повтор %1x, пауза</source>
        <translation>replay %1x, paused</translation>
    </message>
    <message>
        <source>повтор %1x</source>
        <translation>replay %1x</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>Запись этой игры не удаётся прочитать, поэтому повтор показать нельзя. Причина: %1.</source>
        <translation>The tape of this game cannot be read, so there is no replay to show. Reason: %1.</translation>
    </message>
    <message>
        <source>%1, строка %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>Замечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Замечаний нет.</source>
        <translation>No findings.</translation>
    </message>
    <message>
        <source>Редактор уровней Quarzel</source>
        <translation>Quarzel level editor</translation>
    </message>
    <message>
        <source>Наборы уровней (*.quarzel);;Все файлы (*)</source>
        <translation>Level packs (*.quarzel);;All files (*)</translation>
    </message>
    <message>
        <source>без названия</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>Уровни</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>Заголовок уровня</source>
        <translation>Level header</translation>
    </message>
    <message>
        <source>Проверка набора</source>
        <translation>Pack check</translation>
    </message>
    <message>
        <source>столбец %1, ряд %2: «%3»</source>
        <translation>column %1, row %2: “%3”</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Новый набор</source>
        <translation>&amp;New pack</translation>
    </message>
    <message>
        <source>&amp;Открыть…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>Новое &amp;окно</source>
        <translation>New &amp;window</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить &amp;как…</source>
        <translation>Save &amp;as…</translation>
    </message>
    <message>
        <source>В&amp;ыход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>&amp;Копировать выделение</source>
        <translation>&amp;Copy selection</translation>
    </message>
    <message>
        <source>&amp;Вставить</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Размер уровня…</source>
        <translation>Level &amp;size…</translation>
    </message>
    <message>
        <source>&amp;Уровень</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>&amp;Добавить</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Копия</source>
        <translation>&amp;Duplicate</translation>
    </message>
    <message>
        <source>&amp;Удалить</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <source>&amp;Выше</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>&amp;Ниже</source>
        <translation>Move d&amp;own</translation>
    </message>
    <message>
        <source>&amp;Переименовать…</source>
        <translation>&amp;Rename…</translation>
    </message>
    <message>
        <source>&amp;Играть</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>Записать &amp;решение</source>
        <translation>Write the &amp;solution</translation>
    </message>
    <message>
        <source>Копировать &amp;ссылку для браузера</source>
        <translation>Copy a &amp;link for the browser</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Крупнее</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>&amp;Мельче</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>Инструменты</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Играть (F5)</source>
        <translation>Play (F5)</translation>
    </message>
    <message>
        <source>Палитра</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Копия</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Переименовать</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>новый набор</source>
        <translation>new pack</translation>
    </message>
    <message>
        <source>Редактор был закрыт, не сохранив изменений в наборе; они остались в копии «%1». Восстановить их? «Нет» удалит копию.</source>
        <translation>The editor was closed without saving the changes to the pack; they were kept in the copy “%1”. Restore them? “No” deletes the copy.</translation>
    </message>
    <message>
        <source>Набор «%1» изменён на диске другой программой. Перечитать его? Ваши правки останутся в истории отмен. «Нет» оставит ваш вариант; сохранение спросит, записать ли его поверх.</source>
        <translation>Another program has changed the pack “%1” on disk. Read it again? Your edits stay in the undo history. “No” keeps your version; saving will ask whether to write it over the other.</translation>
    </message>
    <message>
        <source>Набор с диска</source>
        <translation>Pack from disk</translation>
    </message>
    <message>
        <source>Набор «%1» изменён на диске с тех пор, как вы его открыли или сохранили. Записать ваш вариант поверх?</source>
        <translation>The pack “%1” has changed on disk since you opened or saved it. Write your version over it?</translation>
    </message>
    <message>
        <source>Сохранить изменения в наборе?</source>
        <translation>Save the changes to the pack?</translation>
    </message>
    <message>
        <source>Открыть набор уровней</source>
        <translation>Open a level pack</translation>
    </message>
    <message>
        <source>Не удалось сохранить набор &quot;%1&quot;: %2</source>
        <translation>Cannot save the pack &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Набор сохранён.</source>
        <translation>Pack saved.</translation>
    </message>
    <message>
        <source>Сохранить набор уровней</source>
        <translation>Save the level pack</translation>
    </message>
    <message>
        <source>Новый уровень</source>
        <translation>New level</translation>
    </message>
    <message>
        <source>Копия уровня</source>
        <translation>Duplicate level</translation>
    </message>
    <message>
        <source>Удаление уровня</source>
        <translation>Delete level</translation>
    </message>
    <message>
        <source>Перестановка уровней</source>
        <translation>Move level</translation>
    </message>
    <message>
        <source>Название уровня</source>
        <translation>Level name</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Размер уровня</source>
        <translation>Level size</translation>
    </message>
    <message>
        <source>Уровень пройден. Сохраните набор, чтобы записать решение (Уровень → Записать решение).</source>
        <translation>Level completed. Save the pack to write the solution (Level → Write the solution).</translation>
    </message>
    <message>
        <source>Уровень пройден. Записать решение в файл «%1»?</source>
        <translation>Level completed. Write the solution to the file “%1”?</translation>
    </message>
    <message>
        <source>Сначала сохраните набор: решение записывается рядом с ним.</source>
        <translation>Save the pack first: the solution is written beside it.</translation>
    </message>
    <message>
        <source>Не удалось записать решение: %1</source>
        <translation>Cannot write the solution: %1</translation>
    </message>
    <message>
        <source>Решение записано: %1</source>
        <translation>Solution written: %1</translation>
    </message>
    <message>
        <source>все кристаллы</source>
        <translation>all crystals</translation>
    </message>
    <message>
        <source>Нужно кристаллов:</source>
        <translation>Crystals needed:</translation>
    </message>
    <message>
        <source>Подсказка:</source>
        <translation>Hint:</translation>
    </message>
    <message>
        <source>Волшебные стены, с:</source>
        <translation>Magic walls, s:</translation>
    </message>
    <message>
        <source>Уровень даёт до %1: кристаллов %2, от бабочек %3 × 9, от валунов через волшебные стены %4</source>
        <translation>The level yields up to %1: crystals %2, from butterflies %3 × 9, from boulders through magic walls %4</translation>
    </message>
    <message>
        <source>Подсказка не помещается в окне решения: конец будет обрезан.</source>
        <translation>The hint does not fit in the solution window: its end will be cut off.</translation>
    </message>
    <message>
        <source>Число кристаллов</source>
        <translation>Crystal count</translation>
    </message>
    <message>
        <source>Подсказка</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Время волшебных стен</source>
        <translation>Magic wall time</translation>
    </message>
    <message>
        <source>Карандаш</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>Линия</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Рамка</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Прямоугольник</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Выделение</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Вставка</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>справа</source>
        <translation>on the right</translation>
    </message>
    <message>
        <source>слева</source>
        <translation>on the left</translation>
    </message>
    <message>
        <source>снизу</source>
        <translation>at the bottom</translation>
    </message>
    <message>
        <source>сверху</source>
        <translation>at the top</translation>
    </message>
    <message>
        <source>земля</source>
        <translation>dirt</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>стальная стена</source>
        <translation>steel wall</translation>
    </message>
    <message>
        <source>Сохранить стальную рамку</source>
        <translation>Keep the steel border</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Менять ширину:</source>
        <translation>Change the width:</translation>
    </message>
    <message>
        <source>Менять высоту:</source>
        <translation>Change the height:</translation>
    </message>
    <message>
        <source>Новые клетки:</source>
        <translation>New cells:</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don't save</translation>
    </message>
    <message>
        <source>Проверка игрой</source>
        <translation>Test play</translation>
    </message>
    <message>
        <source>Не удалось записать уровень для игры: %1</source>
        <translation>Cannot write the level for playing: %1</translation>
    </message>
    <message>
        <source>Проверка нашла в наборе ошибок: %1. Уровни с ошибками не будут работать в игре так, как задуманы (ошибки перечислены в «Проверке набора»). Всё равно сохранить?</source>
        <translation>The check found %1 error(s) in the pack. Levels with errors will not work in the game as intended (the errors are listed under «Pack check»). Save anyway?</translation>
    </message>
    <message>
        <source>Сначала сохраните набор: решение должно подходить к уровню, записанному в файле.</source>
        <translation>Save the pack first: the solution has to fit the level as the file holds it.</translation>
    </message>
    <message>
        <source>как в наборе</source>
        <translation>as in the pack</translation>
    </message>
    <message>
        <source>Название (%1):</source>
        <translation>Name (%1):</translation>
    </message>
    <message>
        <source>Подсказка (%1):</source>
        <translation>Hint (%1):</translation>
    </message>
    <message>
        <source>Текст на языке %1</source>
        <translation>Text in %1</translation>
    </message>
    <message>
        <source>Набор сохранён, но не файл его названий и подсказок на другом языке &quot;%1&quot;: %2</source>
        <translation>The pack is saved, but not the file of its names and hints in another language &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Проверка решения: зерно случайности %1 из %2…</source>
        <translation>Checking the solution: seed %1 of %2…</translation>
    </message>
    <message>
        <source>Уровень %1: %2</source>
        <translation>Level %1: %2</translation>
    </message>
    <message>
        <source>&amp;Найти решение</source>
        <translation>&amp;Find a solution</translation>
    </message>
    <message>
        <source>Поиск решения прерван.</source>
        <translation>The search for a solution was cancelled.</translation>
    </message>
    <message>
        <source>решение найдено поиском за %1 с (годится для %2 из %3 зёрен случайности)</source>
        <translation>solved by search in %1 s (holds for %2 of %3 seeds)</translation>
    </message>
    <message>
        <source>решение не найдено за %1 с</source>
        <translation>no solution found in %1 s</translation>
    </message>
    <message>
        <source>поиск решения не удался: %1</source>
        <translation>the search for a solution failed: %1</translation>
    </message>
    <message>
        <source>Поиск решения: %1 из %2 с</source>
        <translation>Searching for a solution: %1 of %2 s</translation>
    </message>
    <message>
        <source>По&amp;смотреть решение</source>
        <translation>&amp;Watch the solution</translation>
    </message>
    <message>
        <source>У этого уровня нет решения: его не прошли в проверке игрой (F5) и не нашли поиском (F6) с тех пор, как его изменили.</source>
        <translation>This level has no solution: it was neither completed in a test play (F5) nor solved by search (F6) since it was changed.</translation>
    </message>
    <message>
        <source>Решение найдено: Уровень → Посмотреть решение, Уровень → Записать решение.</source>
        <translation>Solution found: Level → Watch the solution, Level → Write the solution.</translation>
    </message>
    <message>
        <source>Решение найдено: Уровень → Посмотреть решение; сохраните набор, чтобы записать его.</source>
        <translation>Solution found: Level → Watch the solution; save the pack to write it.</translation>
    </message>
    <message>
        <source>Не удалось показать решение: %1</source>
        <translation>Cannot show the solution: %1</translation>
    </message>
    <message>
        <source>файл слишком велик для набора уровней</source>
        <translation>the file is too large for a level pack</translation>
    </message>
    <message>
        <source>уровень %1 не сохранить как есть: %2</source>
        <translation>level %1 cannot be saved as it is: %2</translation>
    </message>
    <message>
        <source>игра прочтёт его не так, как он показан в редакторе</source>
        <translation>the game would read it otherwise than the editor shows it</translation>
    </message>
    <message>
        <source>его строка карты прочтётся как строка заголовка</source>
        <translation>a row of its map would read as a header line</translation>
    </message>
    <message>
        <source>в тексте заголовка есть перевод строки</source>
        <translation>a header text holds a line break</translation>
    </message>
    <message>
        <source>строка заголовка длиннее 4096 байт, которые читает игра</source>
        <translation>a header line is longer than the 4096 bytes the game reads</translation>
    </message>
    <message>
        <source>нет временной папки</source>
        <translation>no temporary folder</translation>
    </message>
    <message>
        <source>Файл названий и подсказок на другом языке «%1» изменён на диске другой программой. Перечитать его? Ваши правки останутся в истории отмен.</source>
        <translation>Another program has changed the file of names and hints in another language “%1” on disk. Read it again? Your edits stay in the undo history.</translation>
    </message>
    <message>
        <source>Названия и подсказки с диска</source>
        <translation>Names and hints from disk</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Папка:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Тип файлов:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть. Записать набор поверх него?</source>
        <translation>The file “%1” is there already. Write the pack over it?</translation>
    </message>
</context>
</TS>
