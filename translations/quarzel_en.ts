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
</context>
</TS>
