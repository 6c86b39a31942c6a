<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QFileDialog</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>TLeagueSession</name>
    <message>
        <source>The league has no file that a download could update.</source>
        <translation>Die Liga hat keine Datei, die ein Download aktualisieren könnte.</translation>
    </message>
    <message>
        <source>The league has no file yet: save it under a name first.</source>
        <translation>Die Liga hat noch keine Datei: Speichern Sie sie zuerst unter einem Namen.</translation>
    </message>
    <message>
        <source>No league is open to be saved.</source>
        <translation>Es ist keine Liga geöffnet, die gespeichert werden könnte.</translation>
    </message>
</context>
<context>
    <name>TPreviousSeason</name>
    <message>
        <source>The previous season %1 cannot be read: %2</source>
        <translation>Die Vorsaison %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The previous season %1 has no team in common with this league.</source>
        <translation>Die Vorsaison %1 hat keine Mannschaft mit dieser Liga gemeinsam.</translation>
    </message>
</context>
<context>
    <name>kelvora</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Spieltag</translation>
    </message>
    <message>
        <source>Home Team</source>
        <translation>Heimmannschaft</translation>
    </message>
    <message>
        <source>Away Team</source>
        <translation>Gastmannschaft</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>Stake</source>
        <translation>Einsatz</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Profit</source>
        <translation>Gewinn</translation>
    </message>
    <message>
        <source>pending</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>a team alias file</source>
        <translation>eine Datei mit Mannschafts-Aliasnamen</translation>
    </message>
</context>
<context>
    <name>kelvora::BettingRecord</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Spieltag</translation>
    </message>
    <message>
        <source>Home Team</source>
        <translation>Heimmannschaft</translation>
    </message>
    <message>
        <source>Away Team</source>
        <translation>Gastmannschaft</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>Stake</source>
        <translation>Einsatz</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Profit</source>
        <translation>Gewinn</translation>
    </message>
    <message>
        <source>pending</source>
        <translation>offen</translation>
    </message>
</context>
<context>
    <name>kelvora::CSVImport</name>
    <message>
        <source>a CSV file</source>
        <translation>eine CSV-Datei</translation>
    </message>
    <message>
        <source>field %1 opens a quote that is never closed</source>
        <translation>Feld %1 öffnet ein Anführungszeichen, das nie geschlossen wird</translation>
    </message>
</context>
<context>
    <name>kelvora::ChartWindows</name>
    <message>
        <source>kelvora-charts.so is in none of these folders: %1</source>
        <translation>kelvora-charts.so liegt in keinem dieser Ordner: %1</translation>
    </message>
    <message>
        <source>The windows with charts cannot be opened: a part of the program is missing or damaged.
Reinstalling Kelvora should mend it.</source>
        <translation>Die Fenster mit Diagrammen können nicht geöffnet werden: Ein Teil des Programms fehlt oder ist beschädigt.
Eine Neuinstallation von Kelvora sollte das beheben.</translation>
    </message>
</context>
<context>
    <name>kelvora::EditableLeague</name>
    <message>
        <source>it has no teams</source>
        <translation>sie hat keine Mannschaften</translation>
    </message>
    <message>
        <source>it has %1 teams, more than %2</source>
        <translation>sie hat %1 Mannschaften, mehr als %2</translation>
    </message>
    <message>
        <source>team %1 has no name</source>
        <translation>Mannschaft %1 hat keinen Namen</translation>
    </message>
    <message>
        <source>teams %1 and %2 have the same name</source>
        <translation>die Mannschaften %1 und %2 haben denselben Namen</translation>
    </message>
    <message>
        <source>its home team %1 is not a team of the league</source>
        <translation>seine Heimmannschaft %1 ist keine Mannschaft der Liga</translation>
    </message>
    <message>
        <source>its away team %1 is not a team of the league</source>
        <translation>seine Gastmannschaft %1 ist keine Mannschaft der Liga</translation>
    </message>
    <message>
        <source>team %1 plays itself</source>
        <translation>Mannschaft %1 spielt gegen sich selbst</translation>
    </message>
    <message>
        <source>its round %1 is not within 1..%2</source>
        <translation>sein Spieltag %1 liegt nicht zwischen 1 und %2</translation>
    </message>
    <message>
        <source>its date %1.%2.%3 is not a real day</source>
        <translation>sein Datum %1.%2.%3 ist kein gültiger Tag</translation>
    </message>
    <message>
        <source>its score %1:%2 is not a score</source>
        <translation>sein Ergebnis %1:%2 ist kein Ergebnis</translation>
    </message>
    <message>
        <source>it is a draw in a league without draws</source>
        <translation>es ist ein Unentschieden in einer Liga ohne Unentschieden</translation>
    </message>
    <message>
        <source>it has %1 match entries, more than %2</source>
        <translation>sie hat %1 Spieleinträge, mehr als %2</translation>
    </message>
    <message>
        <source>match entry %1: %2</source>
        <translation>Spieleintrag %1: %2</translation>
    </message>
    <message>
        <source>match entry %1: the same match is entered twice</source>
        <translation>Spieleintrag %1: dasselbe Spiel ist zweimal eingetragen</translation>
    </message>
</context>
<context>
    <name>kelvora::ElapsedTime</name>
    <message>
        <source>1 hour </source>
        <translation>1 Stunde </translation>
    </message>
    <message numerus="yes">
        <source>%n hours </source>
        <translation>
            <numerusform>%n Stunde </numerusform>
            <numerusform>%n Stunden </numerusform>
        </translation>
    </message>
    <message>
        <source>1 minute </source>
        <translation>1 Minute </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes </source>
        <translation>
            <numerusform>%n Minute </numerusform>
            <numerusform>%n Minuten </numerusform>
        </translation>
    </message>
    <message>
        <source>1 second </source>
        <translation>1 Sekunde </translation>
    </message>
    <message numerus="yes">
        <source>%n seconds </source>
        <translation>
            <numerusform>%n Sekunde </numerusform>
            <numerusform>%n Sekunden </numerusform>
        </translation>
    </message>
    <message>
        <source> in </source>
        <translation> in </translation>
    </message>
</context>
<context>
    <name>kelvora::FileAccess</name>
    <message>
        <source>Cannot write &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be written</source>
        <translation>nur %1 von %2 Bytes konnten geschrieben werden</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is a named pipe, not a regular file</source>
        <translation>es ist eine benannte Pipe, keine normale Datei</translation>
    </message>
    <message>
        <source>it is a device, not a regular file</source>
        <translation>es ist ein Gerät, keine normale Datei</translation>
    </message>
    <message>
        <source>it is a socket, not a regular file</source>
        <translation>es ist ein Socket, keine normale Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is %1 bytes long, more than the %2 bytes %3 can take</source>
        <translation>sie ist %1 Bytes lang, mehr als die %2 Bytes, die %3 aufnehmen kann</translation>
    </message>
    <message>
        <source>it is a link to a file that does not exist</source>
        <translation>es ist eine Verknüpfung auf eine Datei, die nicht existiert</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>it grew beyond the %1 bytes %2 can take while it was read</source>
        <translation>sie wuchs beim Lesen über die %1 Bytes hinaus, die %2 aufnehmen kann</translation>
    </message>
</context>
<context>
    <name>kelvora::FlagPicture</name>
    <message>
        <source>The file is not a bitmap, icon or PNG picture.</source>
        <translation>Die Datei ist weder eine Bitmap noch ein Symbol noch ein PNG-Bild.</translation>
    </message>
</context>
<context>
    <name>kelvora::GoalFigures</name>
    <message>
        <source>%1 of %2 (%3%)</source>
        <translation>%1 von %2 (%3%)</translation>
    </message>
</context>
<context>
    <name>kelvora::HttpGet</name>
    <message>
        <source>The update was cancelled.</source>
        <translation>Die Aktualisierung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Der Server hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The server did not send its whole answer within the deadline of %1 seconds.</source>
        <translation>Der Server hat seine Antwort nicht innerhalb der Frist von %1 Sekunden vollständig gesendet.</translation>
    </message>
    <message>
        <source>The answer is %1 bytes long, more than the %2 bytes accepted.</source>
        <translation>Die Antwort ist %1 Bytes lang, mehr als die zulässigen %2 Bytes.</translation>
    </message>
    <message>
        <source>The answer is longer than the %1 bytes accepted.</source>
        <translation>Die Antwort ist länger als die zulässigen %1 Bytes.</translation>
    </message>
    <message>
        <source>The server stopped answering for %1 seconds.</source>
        <translation>Der Server hat %1 Sekunden lang nicht mehr geantwortet.</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1.</source>
        <translation>Der Server hat mit dem HTTP-Status %1 geantwortet.</translation>
    </message>
</context>
<context>
    <name>kelvora::LeagueAdditions</name>
    <message>
        <source>odds record</source>
        <translation>der Quotendatensatz</translation>
    </message>
    <message>
        <source>tip record</source>
        <translation>der Tippdatensatz</translation>
    </message>
    <message>
        <source>shots record</source>
        <translation>der Schussdatensatz</translation>
    </message>
    <message>
        <source>previous season record</source>
        <translation>der Datensatz der Vorsaison</translation>
    </message>
    <message>
        <source>block</source>
        <translation>der Block</translation>
    </message>
    <message>
        <source>the %1 is cut short</source>
        <translation>%1 ist abgeschnitten</translation>
    </message>
    <message>
        <source>a price is outside 1..1000</source>
        <translation>eine Quote liegt außerhalb von 1..1000</translation>
    </message>
    <message>
        <source>an unknown kind of prices</source>
        <translation>eine unbekannte Art von Quoten</translation>
    </message>
    <message>
        <source>a record for entry %1 of a file of %2 entries</source>
        <translation>ein Datensatz für Eintrag %1 einer Datei mit %2 Einträgen</translation>
    </message>
    <message>
        <source>a tip without a valid outcome, stake or price</source>
        <translation>ein Tipp ohne gültigen Ausgang, Einsatz oder gültige Quote</translation>
    </message>
    <message>
        <source>more shots on target than shots</source>
        <translation>mehr Schüsse aufs Tor als Schüsse</translation>
    </message>
    <message>
        <source>the previous season&apos;s file name is too long</source>
        <translation>der Dateiname der Vorsaison ist zu lang</translation>
    </message>
    <message>
        <source>it is larger than %1 bytes</source>
        <translation>er ist größer als %1 Byte</translation>
    </message>
    <message>
        <source>it does not start with its mark</source>
        <translation>er beginnt nicht mit seiner Kennung</translation>
    </message>
    <message>
        <source>it was written by a later version of Kelvora (block version %1)</source>
        <translation>er wurde von einer neueren Version von Kelvora geschrieben (Blockversion %1)</translation>
    </message>
    <message>
        <source>its checksum does not match</source>
        <translation>seine Prüfsumme stimmt nicht</translation>
    </message>
    <message>
        <source>a record is longer than its contents</source>
        <translation>ein Datensatz ist länger als sein Inhalt</translation>
    </message>
</context>
<context>
    <name>kelvora::LeagueEdits</name>
    <message>
        <source>A league holds at most 60 teams.
Delete a team before adding another one.</source>
        <translation>Eine Liga umfasst höchstens 60 Mannschaften.
Löschen Sie eine Mannschaft, bevor Sie eine weitere hinzufügen.</translation>
    </message>
    <message>
        <source>This league holds 1 drawn result</source>
        <translation>Diese Liga enthält 1 Unentschieden</translation>
    </message>
    <message>
        <source>This league holds %1 drawn results</source>
        <translation>Diese Liga enthält %1 Unentschieden</translation>
    </message>
    <message>
        <source>, so it cannot become a league in which no draw is possible.
Change or delete the drawn results first.</source>
        <translation>, daher kann sie keine Liga werden, in der kein Unentschieden möglich ist.
Ändern oder löschen Sie zuerst die Unentschieden.</translation>
    </message>
    <message>
        <source>The round must be a number from 1 to 3600.</source>
        <translation>Der Spieltag muss eine Zahl von 1 bis 3600 sein.</translation>
    </message>
    <message>
        <source>A league holds at most 3600 score and forecast entries.
Delete an entry before adding another one.</source>
        <translation>Eine Liga umfasst höchstens 3600 Ergebnis- und Prognoseeinträge.
Löschen Sie einen Eintrag, bevor Sie einen weiteren hinzufügen.</translation>
    </message>
</context>
<context>
    <name>kelvora::LeagueFile</name>
    <message>
        <source>the picture is too large: %1 x %2 pixels take at least %3 bytes as a BMP image, a league file holds at most %4</source>
        <translation>das Bild ist zu groß: %1 x %2 Pixel belegen als BMP-Bild mindestens %3 Bytes, eine Ligadatei fasst höchstens %4</translation>
    </message>
    <message>
        <source>the picture is too large: %1 x %2 pixels take %3 bytes as a BMP image, a league file holds at most %4</source>
        <translation>das Bild ist zu groß: %1 x %2 Pixel belegen als BMP-Bild %3 Bytes, eine Ligadatei fasst höchstens %4</translation>
    </message>
    <message>
        <source>a league file</source>
        <translation>eine Ligadatei</translation>
    </message>
</context>
<context>
    <name>kelvora::MarketText</name>
    <message>
        <source>Home win %1 %   Away win %2 %</source>
        <translation>Heimsieg %1 %   Auswärtssieg %2 %</translation>
    </message>
    <message>
        <source>Home win %1 %   Draw %2 %   Away win %3 %</source>
        <translation>Heimsieg %1 %   Unentschieden %2 %   Auswärtssieg %3 %</translation>
    </message>
    <message>
        <source>opening odds</source>
        <translation>Eröffnungsquoten</translation>
    </message>
    <message>
        <source>closing odds</source>
        <translation>Schlussquoten</translation>
    </message>
    <message>
        <source>Market (%1 %2, overround %3 %), the bookmaker&apos;s margin removed:</source>
        <translation>Markt (%1 %2, Überrundung %3 %), ohne die Marge des Buchmachers:</translation>
    </message>
    <message>
        <source>Proportional: %1</source>
        <translation>Proportional: %1</translation>
    </message>
    <message>
        <source>Shin: %1</source>
        <translation>Shin: %1</translation>
    </message>
</context>
<context>
    <name>kelvora::ModelConstants</name>
    <message>
        <source>&quot;%1&quot; must lie between %2 (%3) and %4 (included)</source>
        <translation>„%1“ muss zwischen %2 (%3) und %4 (einschließlich) liegen</translation>
    </message>
    <message>
        <source>not a model file (%1)</source>
        <translation>keine Modelldatei (%1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given more than once</source>
        <translation>„%1“ ist mehr als einmal angegeben</translation>
    </message>
    <message>
        <source>unknown model file format</source>
        <translation>unbekanntes Format der Modelldatei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing or not a number</source>
        <translation>„%1“ fehlt oder ist keine Zahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>&quot;newcomer&quot; lacks its attack, defence or a spread</source>
        <translation>„newcomer“ fehlt die Angriffsstärke, die Abwehrstärke oder eine Streuung</translation>
    </message>
    <message>
        <source>&quot;newcomer&quot; must hold strengths between -2 and 2 and spreads above 0 and at most 2</source>
        <translation>„newcomer“ muss Stärken zwischen -2 und 2 und Streuungen über 0 und höchstens 2 enthalten</translation>
    </message>
    <message>
        <source>&quot;places&quot; holds more than %1 bands</source>
        <translation>„places“ enthält mehr als %1 Platzbereiche</translation>
    </message>
    <message>
        <source>a place band lacks its attack or defence</source>
        <translation>einem Platzbereich fehlt die Angriffs- oder Abwehrstärke</translation>
    </message>
    <message>
        <source>&quot;%1&quot; of place band %2 must lie between -%3 and %3</source>
        <translation>„%1“ des Platzbereichs %2 muss zwischen -%3 und %3 liegen</translation>
    </message>
    <message>
        <source>too large for a model file</source>
        <translation>zu groß für eine Modelldatei</translation>
    </message>
</context>
<context>
    <name>kelvora::Preferences</name>
    <message>
        <source>There was a problem accessing system registry.
Preferences could not be loaded, defaults will be used.</source>
        <translation>Beim Zugriff auf die Systemeinstellungen ist ein Problem aufgetreten.
Die Einstellungen konnten nicht geladen werden, es werden die Standardwerte verwendet.</translation>
    </message>
    <message>
        <source>There was a problem accessing system registry.
Preferences could not be saved and will be lost.
Next time the program is started, the defaults will be used.</source>
        <translation>Beim Zugriff auf die Systemeinstellungen ist ein Problem aufgetreten.
Die Einstellungen konnten nicht gespeichert werden und gehen verloren.
Beim nächsten Programmstart werden die Standardwerte verwendet.</translation>
    </message>
    <message>
        <source>The preferences have been saved, but the settings file could not be made readable by you alone:
%1
It holds your proxy password. Please restrict its permissions.</source>
        <translation>Die Einstellungen wurden gespeichert, aber die Einstellungsdatei konnte nicht nur für Sie lesbar gemacht werden:
%1
Sie enthält Ihr Proxy-Passwort. Bitte schränken Sie ihre Zugriffsrechte ein.</translation>
    </message>
</context>
<context>
    <name>kelvora::PublicResults</name>
    <message>
        <source>the date %1 is not written dd/mm/yy or dd/mm/yyyy</source>
        <translation>das Datum %1 ist nicht als TT/MM/JJ oder TT/MM/JJJJ geschrieben</translation>
    </message>
    <message>
        <source>the date %1 is no day of the calendar</source>
        <translation>das Datum %1 ist kein Tag des Kalenders</translation>
    </message>
    <message>
        <source>the goal count %1 in %2 is not a whole number within 0..%3</source>
        <translation>die Torzahl %1 in %2 ist keine ganze Zahl von 0 bis %3</translation>
    </message>
    <message>
        <source>more than %1 matches; a league holds at most %1</source>
        <translation>mehr als %1 Spiele; eine Liga fasst höchstens %1</translation>
    </message>
    <message>
        <source>a team name is empty</source>
        <translation>ein Mannschaftsname ist leer</translation>
    </message>
    <message>
        <source>%1 cannot play itself</source>
        <translation>%1 kann nicht gegen sich selbst spielen</translation>
    </message>
    <message>
        <source>one goal count is given without the other</source>
        <translation>eine Torzahl ist ohne die andere angegeben</translation>
    </message>
    <message>
        <source>a 61st team %1; a league holds at most %2 teams</source>
        <translation>eine 61. Mannschaft %1; eine Liga fasst höchstens %2 Mannschaften</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the first line does not name the columns Date, HomeTeam, AwayTeam, FTHG and FTAG</source>
        <translation>die erste Zeile nennt nicht die Spalten Date, HomeTeam, AwayTeam, FTHG und FTAG</translation>
    </message>
    <message>
        <source>the file has no prices %1H, %1D and %1A</source>
        <translation>die Datei hat keine Quoten %1H, %1D und %1A</translation>
    </message>
    <message>
        <source>the date</source>
        <translation>das Datum</translation>
    </message>
    <message>
        <source>the home team</source>
        <translation>die Heimmannschaft</translation>
    </message>
    <message>
        <source>the away team</source>
        <translation>die Gastmannschaft</translation>
    </message>
    <message>
        <source>the home goals</source>
        <translation>die Heimtore</translation>
    </message>
    <message>
        <source>the away goals</source>
        <translation>die Auswärtstore</translation>
    </message>
    <message>
        <source>no column is chosen for %1</source>
        <translation>für %1 ist keine Spalte gewählt</translation>
    </message>
    <message>
        <source>odds need a column for each of 1, X and 2</source>
        <translation>Quoten brauchen je eine Spalte für 1, X und 2</translation>
    </message>
</context>
<context>
    <name>kelvora::ReferenceData</name>
    <message>
        <source>the reference data file</source>
        <translation>die Referenzdatendatei</translation>
    </message>
    <message>
        <source>%1 records are too many for a reference data file; the program reads at most %2</source>
        <translation>%1 Datensätze sind zu viele für eine Referenzdatendatei; das Programm liest höchstens %2</translation>
    </message>
    <message>
        <source>it holds %1 records, more than the %2 the program can take.</source>
        <translation>sie enthält %1 Datensätze, mehr als die %2, die das Programm verarbeiten kann.</translation>
    </message>
</context>
<context>
    <name>kelvora::TAboutCommands</name>
    <message>
        <source>Tip of the &amp;Day...</source>
        <translation>&amp;Hinweis des Tages...</translation>
    </message>
    <message>
        <source>&amp;About Kelvora...</source>
        <translation>Ü&amp;ber Kelvora...</translation>
    </message>
</context>
<context>
    <name>kelvora::TAboutForm</name>
    <message>
        <source>About Kelvora</source>
        <translation>Über Kelvora</translation>
    </message>
    <message>
        <source>&amp;License Agreement</source>
        <translation>&amp;Lizenzvereinbarung</translation>
    </message>
    <message>
        <source>&amp;Web Site</source>
        <translation>&amp;Website</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Licensed under the GNU General Public License, version 3 or later</source>
        <translation>Lizenziert unter der GNU General Public License, Version 3 oder neuer</translation>
    </message>
</context>
<context>
    <name>kelvora::TAddEditMatchForm</name>
    <message>
        <source>Add Score Entry</source>
        <translation>Ergebniseintrag hinzufügen</translation>
    </message>
    <message>
        <source>H&amp;ome:</source>
        <translation>H&amp;eim:</translation>
    </message>
    <message>
        <source>&amp;Away:</source>
        <translation>&amp;Gast:</translation>
    </message>
    <message>
        <source>VS.</source>
        <translation>GEGEN</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Round:</source>
        <translation>&amp;Spieltag:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Add Forecast Entry</source>
        <translation>Prognoseeintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit Score Entry</source>
        <translation>Ergebniseintrag bearbeiten</translation>
    </message>
    <message>
        <source>Edit Forecast Entry</source>
        <translation>Prognoseeintrag bearbeiten</translation>
    </message>
    <message>
        <source>
Note, that you may leave both score fields empty to indicate an unknown result.</source>
        <translation>
Hinweis: Sie können beide Torfelder leer lassen, wenn das Ergebnis noch nicht feststeht.</translation>
    </message>
    <message>
        <source>The home score you entered appears to be invalid.
Please re-enter it!</source>
        <translation>Die eingegebenen Heimtore scheinen ungültig zu sein.
Bitte geben Sie sie erneut ein!</translation>
    </message>
    <message>
        <source>The away score you entered appears to be invalid.
Please re-enter it!</source>
        <translation>Die eingegebenen Auswärtstore scheinen ungültig zu sein.
Bitte geben Sie sie erneut ein!</translation>
    </message>
    <message>
        <source>This league is configured so that it does not permit draws.
Please re-enter either home or away score!</source>
        <translation>In dieser Liga sind keine Unentschieden erlaubt.
Bitte geben Sie die Heim- oder die Auswärtstore erneut ein!</translation>
    </message>
    <message>
        <source>The round number you entered appears to be invalid.
Please re-enter it!</source>
        <translation>Der eingegebene Spieltag scheint ungültig zu sein.
Bitte geben Sie ihn erneut ein!</translation>
    </message>
    <message>
        <source>Such entry already does exist in this league.

A couple of teams cannot play more than one match within the same day and round.
Please return to editing and either change the entry and try again or cancel the operation.</source>
        <translation>Ein solcher Eintrag ist in dieser Liga bereits vorhanden.

Zwei Mannschaften können am selben Tag und Spieltag nicht mehr als ein Spiel bestreiten.
Bitte bearbeiten Sie den Eintrag weiter und ändern Sie ihn, oder brechen Sie den Vorgang ab.</translation>
    </message>
    <message>
        <source>O&amp;dds 1/X/2:</source>
        <translation>&amp;Quoten 1/X/2:</translation>
    </message>
    <message>
        <source>C&amp;losing odds:</source>
        <translation>Sch&amp;lussquoten:</translation>
    </message>
    <message>
        <source>The odds you entered appear to be invalid.
Each of 1, X and 2 must be a decimal price above 1.0, or leave all three empty for none.</source>
        <translation>Die eingegebenen Quoten scheinen ungültig zu sein.
Jede der Quoten 1, X und 2 muss eine Dezimalquote über 1.0 sein; oder lassen Sie alle drei leer.</translation>
    </message>
</context>
<context>
    <name>kelvora::TAddEditTeamForm</name>
    <message>
        <source>Add Team</source>
        <translation>Mannschaft hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Team name:</source>
        <translation>&amp;Mannschaftsname:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Edit Team</source>
        <translation>Mannschaft bearbeiten</translation>
    </message>
    <message>
        <source>Team name should be at least one character long.
Please, enter another name!</source>
        <translation>Der Mannschaftsname muss mindestens ein Zeichen lang sein.
Bitte geben Sie einen anderen Namen ein!</translation>
    </message>
    <message>
        <source>A team with this name already exists in this league.
Please, enter another name!</source>
        <translation>In dieser Liga gibt es bereits eine Mannschaft mit diesem Namen.
Bitte geben Sie einen anderen Namen ein!</translation>
    </message>
    <message>
        <source>A league holds at most %1 teams.
This team cannot be added.</source>
        <translation>Eine Liga umfasst höchstens %1 Mannschaften.
Diese Mannschaft kann nicht hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>kelvora::TAliasesPage</name>
    <message>
        <source>Other spellings of team names, used in place of the name when a results file is imported, so that files from two sources make one league:</source>
        <translation>Andere Schreibweisen von Mannschaftsnamen, die beim Import einer Ergebnisdatei durch den Namen ersetzt werden, damit Dateien aus zwei Quellen eine Liga ergeben:</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Aliasname</translation>
    </message>
    <message>
        <source>Team name</source>
        <translation>Mannschaftsname</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Kept in %1, which kelvora-cli import --aliases reads too.</source>
        <translation>Gespeichert in %1, das auch kelvora-cli import --aliases liest.</translation>
    </message>
    <message>
        <source>The aliases cannot be read: %1
OK replaces the file with the table.</source>
        <translation>Die Aliasnamen können nicht gelesen werden: %1
OK ersetzt die Datei durch die Tabelle.</translation>
    </message>
    <message>
        <source>Row %1 needs both an alias and the team name it stands for.</source>
        <translation>Zeile %1 braucht einen Aliasnamen und den Mannschaftsnamen, für den er steht.</translation>
    </message>
    <message>
        <source>Row %1: a team name or alias cannot hold &quot;=&quot;.</source>
        <translation>Zeile %1: Ein Mannschafts- oder Aliasname darf kein „=“ enthalten.</translation>
    </message>
    <message>
        <source>Row %1: the alias is the team name itself.</source>
        <translation>Zeile %1: Der Aliasname ist der Mannschaftsname selbst.</translation>
    </message>
    <message>
        <source>The team aliases cannot be saved: %1</source>
        <translation>Die Mannschafts-Aliasnamen können nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>kelvora::TAnalysisCommands</name>
    <message>
        <source>&amp;Compare Teams</source>
        <translation>Mannschaften &amp;vergleichen</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>&amp;Vergleichen</translation>
    </message>
    <message>
        <source>&amp;Goals</source>
        <translation>&amp;Tore</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>E&amp;rgebnisse</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>Ver&amp;lauf</translation>
    </message>
    <message>
        <source>&amp;Team Form</source>
        <translation>&amp;Form</translation>
    </message>
    <message>
        <source>&amp;Wins</source>
        <translation>&amp;Siege</translation>
    </message>
    <message>
        <source>&amp;Draws</source>
        <translation>&amp;Unentschieden</translation>
    </message>
    <message>
        <source>&amp;Losses</source>
        <translation>&amp;Niederlagen</translation>
    </message>
    <message>
        <source>&amp;Goal Difference</source>
        <translation>&amp;Tordifferenz</translation>
    </message>
    <message>
        <source>&amp;Standings</source>
        <translation>T&amp;abelle</translation>
    </message>
</context>
<context>
    <name>kelvora::TBettingRecordForm</name>
    <message>
        <source>Betting Record</source>
        <translation>Wettbilanz</translation>
    </message>
    <message>
        <source>Settled tips:</source>
        <translation>Abgerechnete Tipps:</translation>
    </message>
    <message>
        <source>Open tips:</source>
        <translation>Offene Tipps:</translation>
    </message>
    <message>
        <source>Hit rate:</source>
        <translation>Trefferquote:</translation>
    </message>
    <message>
        <source>Staked:</source>
        <translation>Eingesetzt:</translation>
    </message>
    <message>
        <source>Profit:</source>
        <translation>Gewinn:</translation>
    </message>
    <message>
        <source>Yield:</source>
        <translation>Rendite:</translation>
    </message>
    <message>
        <source>Longest losing run:</source>
        <translation>Längste Niederlagenserie:</translation>
    </message>
    <message>
        <source>%1 (%2 won)</source>
        <translation>%1 (%2 gewonnen)</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV e&amp;xportieren...</translation>
    </message>
    <message>
        <source>No tips yet. Mark a tip on a forecast with Mark Tip... (in the Forecasts view&apos;s menu); it is settled when the match&apos;s result is added.</source>
        <translation>Noch keine Tipps. Geben Sie mit „Tipp abgeben...“ (im Kontextmenü der Prognoseansicht) einen Tipp auf eine Prognose ab; er wird abgerechnet, sobald das Ergebnis des Spiels eingetragen ist.</translation>
    </message>
    <message>
        <source>Tips are settled when their match has its result. Profit is what the settled tips brought beyond their stakes; yield is profit per unit staked. A past yield is no promise of a future one.</source>
        <translation>Tipps werden abgerechnet, sobald ihr Spiel ein Ergebnis hat. Der Gewinn ist, was die abgerechneten Tipps über ihre Einsätze hinaus eingebracht haben; die Rendite ist der Gewinn je eingesetzter Einheit. Eine frühere Rendite ist kein Versprechen für eine künftige.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Spieltag</translation>
    </message>
    <message>
        <source>Home Team</source>
        <translation>Heimmannschaft</translation>
    </message>
    <message>
        <source>Away Team</source>
        <translation>Gastmannschaft</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>Stake</source>
        <translation>Einsatz</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Profit</source>
        <translation>Gewinn</translation>
    </message>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>won</source>
        <translation>gewonnen</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>verloren</translation>
    </message>
    <message>
        <source>Profit after each round (units)</source>
        <translation>Gewinn nach jedem Spieltag (Einheiten)</translation>
    </message>
    <message>
        <source>Export Betting Record</source>
        <translation>Wettbilanz exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The betting record could not be written to &quot;%1&quot;: %2</source>
        <translation>Die Wettbilanz konnte nicht nach „%1“ geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>kelvora::TColumnMappingPanel</name>
    <message>
        <source>&amp;Date (dd/mm/yy):</source>
        <translation>&amp;Datum (TT/MM/JJ):</translation>
    </message>
    <message>
        <source>T&amp;ime (optional):</source>
        <translation>&amp;Uhrzeit (optional):</translation>
    </message>
    <message>
        <source>&amp;Home team:</source>
        <translation>&amp;Heimmannschaft:</translation>
    </message>
    <message>
        <source>A&amp;way team:</source>
        <translation>&amp;Gastmannschaft:</translation>
    </message>
    <message>
        <source>Home &amp;goals:</source>
        <translation>Hei&amp;mtore:</translation>
    </message>
    <message>
        <source>Away g&amp;oals:</source>
        <translation>Auswärtst&amp;ore:</translation>
    </message>
    <message>
        <source>Opening odds &amp;1:</source>
        <translation>Eröffnungsquote &amp;1:</translation>
    </message>
    <message>
        <source>Opening odds &amp;X:</source>
        <translation>Eröffnungsquote &amp;X:</translation>
    </message>
    <message>
        <source>Opening odds &amp;2:</source>
        <translation>Eröffnungsquote &amp;2:</translation>
    </message>
    <message>
        <source>Closing odds 1:</source>
        <translation>Schlussquote 1:</translation>
    </message>
    <message>
        <source>Closing odds X:</source>
        <translation>Schlussquote X:</translation>
    </message>
    <message>
        <source>Closing odds 2:</source>
        <translation>Schlussquote 2:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>kelvora::TCompareForm</name>
    <message>
        <source>Compare Teams</source>
        <translation>Mannschaften vergleichen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>The comparison data has been copied to clipboard.</source>
        <translation>Die Vergleichsdaten wurden in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Matches played</source>
        <translation>Gespielte Spiele</translation>
    </message>
    <message>
        <source>Number of matches already played by this team</source>
        <translation>Anzahl der Spiele, die diese Mannschaft bereits gespielt hat</translation>
    </message>
    <message>
        <source>Wins</source>
        <translation>Siege</translation>
    </message>
    <message>
        <source>Number and percentage of wins, calculated against all matches</source>
        <translation>Anzahl und Anteil der Siege, bezogen auf alle Spiele</translation>
    </message>
    <message>
        <source>Draws</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>Number and percentage of draws, calculated against all matches</source>
        <translation>Anzahl und Anteil der Unentschieden, bezogen auf alle Spiele</translation>
    </message>
    <message>
        <source>Losses</source>
        <translation>Niederlagen</translation>
    </message>
    <message>
        <source>Number and percentage of losses, calculated against all matches</source>
        <translation>Anzahl und Anteil der Niederlagen, bezogen auf alle Spiele</translation>
    </message>
    <message>
        <source>Home wins</source>
        <translation>Heimsiege</translation>
    </message>
    <message>
        <source>Number and percentage of home wins, calculated against home matches</source>
        <translation>Anzahl und Anteil der Heimsiege, bezogen auf die Heimspiele</translation>
    </message>
    <message>
        <source>Home draws</source>
        <translation>Heim-Unentschieden</translation>
    </message>
    <message>
        <source>Number and percentage of home draws, calculated against home matches</source>
        <translation>Anzahl und Anteil der Heim-Unentschieden, bezogen auf die Heimspiele</translation>
    </message>
    <message>
        <source>Home losses</source>
        <translation>Heimniederlagen</translation>
    </message>
    <message>
        <source>Number and percentage of home losses, calculated against home matches</source>
        <translation>Anzahl und Anteil der Heimniederlagen, bezogen auf die Heimspiele</translation>
    </message>
    <message>
        <source>Away wins</source>
        <translation>Auswärtssiege</translation>
    </message>
    <message>
        <source>Number and percentage of away wins, calculated against away matches</source>
        <translation>Anzahl und Anteil der Auswärtssiege, bezogen auf die Auswärtsspiele</translation>
    </message>
    <message>
        <source>Away draws</source>
        <translation>Auswärts-Unentschieden</translation>
    </message>
    <message>
        <source>Number and percentage of away draws, calculated against away matches</source>
        <translation>Anzahl und Anteil der Auswärts-Unentschieden, bezogen auf die Auswärtsspiele</translation>
    </message>
    <message>
        <source>Away losses</source>
        <translation>Auswärtsniederlagen</translation>
    </message>
    <message>
        <source>Number and percentage of away losses, calculated against away matches</source>
        <translation>Anzahl und Anteil der Auswärtsniederlagen, bezogen auf die Auswärtsspiele</translation>
    </message>
    <message>
        <source>Average GD</source>
        <translation>Tordifferenz im Schnitt</translation>
    </message>
    <message>
        <source>Average scored - lost goal difference, calculated for all matches</source>
        <translation>Durchschnittliche Differenz aus erzielten und kassierten Toren, berechnet über alle Spiele</translation>
    </message>
    <message>
        <source>Average home GD</source>
        <translation>Heim-Tordifferenz im Schnitt</translation>
    </message>
    <message>
        <source>Average scored - lost goal difference, calculated for home matches</source>
        <translation>Durchschnittliche Differenz aus erzielten und kassierten Toren, berechnet über die Heimspiele</translation>
    </message>
    <message>
        <source>Average away GD</source>
        <translation>Auswärts-Tordifferenz im Schnitt</translation>
    </message>
    <message>
        <source>Average scored - lost goal difference, calculated for away matches</source>
        <translation>Durchschnittliche Differenz aus erzielten und kassierten Toren, berechnet über die Auswärtsspiele</translation>
    </message>
    <message>
        <source>Winning sequence</source>
        <translation>Siegesserie</translation>
    </message>
    <message>
        <source>Number of consecutive wins up to this match</source>
        <translation>Anzahl der Siege in Folge bis zu diesem Spiel</translation>
    </message>
    <message>
        <source>Drawing sequence</source>
        <translation>Unentschieden-Serie</translation>
    </message>
    <message>
        <source>Number of consecutive draws up to this match</source>
        <translation>Anzahl der Unentschieden in Folge bis zu diesem Spiel</translation>
    </message>
    <message>
        <source>Losing sequence</source>
        <translation>Niederlagenserie</translation>
    </message>
    <message>
        <source>Number of consecutive losses up to this match</source>
        <translation>Anzahl der Niederlagen in Folge bis zu diesem Spiel</translation>
    </message>
    <message>
        <source>Since a win</source>
        <translation>Seit einem Sieg</translation>
    </message>
    <message>
        <source>Number of consecutive matches since the team has won a match</source>
        <translation>Anzahl der Spiele in Folge, seit die Mannschaft ein Spiel gewonnen hat</translation>
    </message>
    <message>
        <source>Since a draw</source>
        <translation>Seit einem Unentschieden</translation>
    </message>
    <message>
        <source>Number of consecutive matches since the team has drawn a match</source>
        <translation>Anzahl der Spiele in Folge, seit die Mannschaft ein Unentschieden erreicht hat</translation>
    </message>
    <message>
        <source>Since a loss</source>
        <translation>Seit einer Niederlage</translation>
    </message>
    <message>
        <source>Number of consecutive matches since the team has lost a match</source>
        <translation>Anzahl der Spiele in Folge, seit die Mannschaft ein Spiel verloren hat</translation>
    </message>
    <message>
        <source>League history</source>
        <translation>Liga-Verlauf</translation>
    </message>
    <message>
        <source>Results (Won/Drawn/Lost) of the last 10 league matches; the most recent matches are on the right</source>
        <translation>Ergebnisse (Sieg/Unentschieden/Niederlage) der letzten 10 Ligaspiele; die jüngsten Spiele stehen rechts</translation>
    </message>
    <message>
        <source>Home history</source>
        <translation>Heim-Verlauf</translation>
    </message>
    <message>
        <source>Results (Won/Drawn/Lost) of the last 10 home matches; the most recent matches are on the right</source>
        <translation>Ergebnisse (Sieg/Unentschieden/Niederlage) der letzten 10 Heimspiele; die jüngsten Spiele stehen rechts</translation>
    </message>
    <message>
        <source>Away history</source>
        <translation>Auswärts-Verlauf</translation>
    </message>
    <message>
        <source>Results (Won/Drawn/Lost) of the last 10 away matches; the most recent matches are on the right</source>
        <translation>Ergebnisse (Sieg/Unentschieden/Niederlage) der letzten 10 Auswärtsspiele; die jüngsten Spiele stehen rechts</translation>
    </message>
    <message>
        <source>Results (Won/Lost) of the last 10 league matches; the most recent matches are on the right</source>
        <translation>Ergebnisse (Sieg/Niederlage) der letzten 10 Ligaspiele; die jüngsten Spiele stehen rechts</translation>
    </message>
    <message>
        <source>Results (Won/Lost) of the last 10 home matches; the most recent matches are on the right</source>
        <translation>Ergebnisse (Sieg/Niederlage) der letzten 10 Heimspiele; die jüngsten Spiele stehen rechts</translation>
    </message>
    <message>
        <source>Results (Won/Lost) of the last 10 away matches; the most recent matches are on the right</source>
        <translation>Ergebnisse (Sieg/Niederlage) der letzten 10 Auswärtsspiele; die jüngsten Spiele stehen rechts</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Spiele</translation>
    </message>
    <message>
        <source>No wins</source>
        <translation>Keine Siege</translation>
    </message>
    <message>
        <source>No draws</source>
        <translation>Keine Unentschieden</translation>
    </message>
    <message>
        <source>No losses</source>
        <translation>Keine Niederlagen</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Mannschaften</translation>
    </message>
    <message>
        <source>WDL</source>
        <comment>the letters of a win, a draw and a loss in the history rows</comment>
        <translation>SUN</translation>
    </message>
</context>
<context>
    <name>kelvora::TDesktopIntegration</name>
    <message>
        <source>The desktop names no folder for %1.</source>
        <translation>Der Desktop nennt keinen Ordner für %1.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be removed: %2</source>
        <translation>%1 konnte nicht entfernt werden: %2</translation>
    </message>
</context>
<context>
    <name>kelvora::TEditCommands</name>
    <message>
        <source>&amp;Add Team...</source>
        <translation>Mannschaft &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit Team...</source>
        <translation>Mannschaft &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete Team</source>
        <translation>Mannschaft &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Add Score...</source>
        <translation>Ergebnis &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit Score...</source>
        <translation>Ergebnis &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete Score</source>
        <translation>Ergebnis &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Add Forecast...</source>
        <translation>Prognose &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Edit Forecast...</source>
        <translation>Prognose &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Delete Forecast</source>
        <translation>Prognose &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>&amp;Vergleichen</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>A league holds at most %1 teams; delete a team to add another.</source>
        <translation>Eine Liga umfasst höchstens %1 Mannschaften; löschen Sie eine Mannschaft, um eine weitere hinzuzufügen.</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Team has been added successfully</source>
        <translation>Mannschaft wurde erfolgreich hinzugefügt</translation>
    </message>
    <message>
        <source>Team name has been changed successfully</source>
        <translation>Mannschaftsname wurde erfolgreich geändert</translation>
    </message>
    <message>
        <source>Are you sure you wish to permanently remove this team from the league?
All associated score and forecast entries will be removed as well!</source>
        <translation>Möchten Sie diese Mannschaft wirklich endgültig aus der Liga entfernen?
Alle zugehörigen Ergebnis- und Prognoseeinträge werden ebenfalls entfernt!</translation>
    </message>
    <message>
        <source>Are you sure you wish to permanently remove these %1 teams from the league?
All associated score and forecast entries will be removed as well!</source>
        <translation>Möchten Sie diese %1 Mannschaften wirklich endgültig aus der Liga entfernen?
Alle zugehörigen Ergebnis- und Prognoseeinträge werden ebenfalls entfernt!</translation>
    </message>
    <message>
        <source>Team has been deleted successfully</source>
        <translation>Mannschaft wurde erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>%1 teams have been deleted successfully</source>
        <translation>%1 Mannschaften wurden erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>Score entry has been added successfully</source>
        <translation>Ergebniseintrag wurde erfolgreich hinzugefügt</translation>
    </message>
    <message>
        <source>Forecast entry has been added successfully</source>
        <translation>Prognoseeintrag wurde erfolgreich hinzugefügt</translation>
    </message>
    <message>
        <source>Score entry has been changed successfully</source>
        <translation>Ergebniseintrag wurde erfolgreich geändert</translation>
    </message>
    <message>
        <source>Forecast entry has been changed successfully, unforecast forced</source>
        <translation>Prognoseeintrag wurde erfolgreich geändert, Prognose wurde entfernt</translation>
    </message>
    <message>
        <source>Forecast entry has been changed successfully and moved to the scores view</source>
        <translation>Prognoseeintrag wurde erfolgreich geändert und in die Ergebnisansicht verschoben</translation>
    </message>
    <message>
        <source>Are you sure you wish to permanently remove this score entry?</source>
        <translation>Möchten Sie diesen Ergebniseintrag wirklich endgültig entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you wish to permanently remove these %1 score entries?</source>
        <translation>Möchten Sie diese %1 Ergebniseinträge wirklich endgültig entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you wish to permanently remove this forecast entry?</source>
        <translation>Möchten Sie diesen Prognoseeintrag wirklich endgültig entfernen?</translation>
    </message>
    <message>
        <source>Are you sure you wish to permanently remove these %1 forecast entries?</source>
        <translation>Möchten Sie diese %1 Prognoseeinträge wirklich endgültig entfernen?</translation>
    </message>
    <message>
        <source>Score entry has been deleted successfully</source>
        <translation>Ergebniseintrag wurde erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>%1 score entries have been deleted successfully</source>
        <translation>%1 Ergebniseinträge wurden erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>Forecast entry has been deleted successfully</source>
        <translation>Prognoseeintrag wurde erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>%1 forecast entries have been deleted successfully</source>
        <translation>%1 Prognoseeinträge wurden erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>&amp;League Setup...</source>
        <translation>Li&amp;ga-Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
</context>
<context>
    <name>kelvora::TFCastProgressForm</name>
    <message>
        <source>Forecasting...</source>
        <translation>Prognose wird erstellt...</translation>
    </message>
    <message>
        <source>Initializing the Lumaro Engine...</source>
        <translation>Lumaro-Engine wird initialisiert...</translation>
    </message>
    <message>
        <source>Preparing historical data for analysis...</source>
        <translation>Historische Daten werden für die Analyse vorbereitet...</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Fertig!</translation>
    </message>
    <message>
        <source>Forecasting match output...</source>
        <translation>Spielausgang wird prognostiziert...</translation>
    </message>
    <message>
        <source>Forecasting match output (%1 of %2)...</source>
        <translation>Spielausgang wird prognostiziert (%1 von %2)...</translation>
    </message>
</context>
<context>
    <name>kelvora::TFileCommands</name>
    <message>
        <source>The file you are attempting to open does not exist anymore.
It will be removed from the most recently used files list.</source>
        <translation>Die Datei, die Sie öffnen möchten, existiert nicht mehr.
Sie wird aus der Liste der zuletzt verwendeten Dateien entfernt.</translation>
    </message>
    <message>
        <source>Open League</source>
        <translation>Liga öffnen</translation>
    </message>
    <message>
        <source>Kelvora Leagues (*.kvl);;All Files (*)</source>
        <translation>Kelvora-Ligen (*.kvl);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>New League</source>
        <translation>Neue Liga</translation>
    </message>
    <message>
        <source>Save League As</source>
        <translation>Liga speichern unter</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>kelvora::TForecastAccuracyForm</name>
    <message>
        <source>Forecast Accuracy</source>
        <translation>Prognosegüte</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Kennzahl</translation>
    </message>
    <message>
        <source>&amp;Rounds</source>
        <translation>&amp;Spieltage</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Prognose</translation>
    </message>
    <message>
        <source>Ca&amp;libration</source>
        <translation>&amp;Kalibrierung</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Spieltag</translation>
    </message>
    <message>
        <source>&amp;Biggest misses</source>
        <translation>&amp;Größte Fehlprognosen</translation>
    </message>
    <message>
        <source>&amp;Copy as Text</source>
        <translation>Als &amp;Text kopieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>team %1</source>
        <translation>Mannschaft %1</translation>
    </message>
    <message>
        <source>Forecasting the played rounds...</source>
        <translation>Die gespielten Spieltage werden prognostiziert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The league has no played match after its first round yet, so there is nothing to score. Forecast accuracy needs played matches in at least two rounds.</source>
        <translation>Die Liga hat nach ihrem ersten Spieltag noch kein gespieltes Spiel, es gibt also nichts zu bewerten. Die Prognosegüte braucht gespielte Spiele an mindestens zwei Spieltagen.</translation>
    </message>
    <message>
        <source>1 played match from round 2 on was forecast as the engine would have forecast it before its round.</source>
        <translation>1 gespieltes Spiel ab dem 2. Spieltag wurde so prognostiziert, wie das Verfahren es vor seinem Spieltag prognostiziert hätte.</translation>
    </message>
    <message>
        <source>%1 played matches from round 2 on were forecast as the engine would have forecast them before their round.</source>
        <translation>%1 gespielte Spiele ab dem 2. Spieltag wurden so prognostiziert, wie das Verfahren sie vor ihrem Spieltag prognostiziert hätte.</translation>
    </message>
    <message>
        <source>Mean ranked probability score %1 against %2 for the base rate of the reference data (lower is better): the engine did %3.</source>
        <translation>Mittlerer Ranked Probability Score %1 gegenüber %2 für die Grundrate der Referenzdaten (niedriger ist besser): Das Verfahren war %3.</translation>
    </message>
    <message>
        <source>better than the base rate</source>
        <translation>besser als die Grundrate</translation>
    </message>
    <message>
        <source>worse than the base rate</source>
        <translation>schlechter als die Grundrate</translation>
    </message>
    <message>
        <source>as well as the base rate</source>
        <translation>so gut wie die Grundrate</translation>
    </message>
    <message>
        <source>Its likeliest outcome happened in %1 % of the matches.</source>
        <translation>Sein wahrscheinlichster Ausgang trat in %1 % der Spiele ein.</translation>
    </message>
    <message>
        <source>Matches the engine could not forecast count as one third each: %1.</source>
        <translation>Spiele, die das Verfahren nicht prognostizieren konnte, zählen je zu einem Drittel: %1.</translation>
    </message>
    <message>
        <source>The work was stopped: these figures cover only the rounds up to %1.</source>
        <translation>Die Berechnung wurde abgebrochen: Diese Werte umfassen nur die Spieltage bis %1.</translation>
    </message>
    <message>
        <source>The work was stopped before any match was scored.</source>
        <translation>Die Berechnung wurde abgebrochen, bevor ein Spiel bewertet war.</translation>
    </message>
    <message>
        <source>The score model is unavailable (its constants file kelvora-model.json was not found or could not be read), so only the classic engine is shown.</source>
        <translation>Das Tormodell ist nicht verfügbar (seine Konstantendatei kelvora-model.json wurde nicht gefunden oder konnte nicht gelesen werden), daher wird nur das klassische Verfahren gezeigt.</translation>
    </message>
    <message>
        <source>The score model, fitted before each round on the earlier rounds only, scored a mean ranked probability score of %1 on the same matches, %2 the classic engine&apos;s %3. Its likeliest outcome happened in %4 % of the matches.</source>
        <translation>Das Tormodell, vor jedem Spieltag nur an den früheren Spieltagen angepasst, erreichte auf denselben Spielen einen mittleren Ranked Probability Score von %1, %2 %3 des klassischen Verfahrens. Sein wahrscheinlichster Ausgang trat in %4 % der Spiele ein.</translation>
    </message>
    <message>
        <source>lower than</source>
        <translation>niedriger als</translation>
    </message>
    <message>
        <source>higher than</source>
        <translation>höher als</translation>
    </message>
    <message>
        <source>equal to</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Base rate</source>
        <translation>Grundrate</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Ranked probability score</source>
        <translation>Ranked Probability Score</translation>
    </message>
    <message>
        <source>Brier score</source>
        <translation>Brier-Score</translation>
    </message>
    <message>
        <source>Log-loss</source>
        <translation>Log-Loss</translation>
    </message>
    <message>
        <source>Hit rate %</source>
        <translation>Trefferquote %</translation>
    </message>
    <message>
        <source>Mean RPS per round (lower is better)</source>
        <translation>Mittlerer RPS je Spieltag (niedriger ist besser)</translation>
    </message>
    <message>
        <source>RPS</source>
        <translation>RPS</translation>
    </message>
    <message>
        <source>Perfect calibration</source>
        <translation>Perfekte Kalibrierung</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Beobachtet</translation>
    </message>
    <message>
        <source>Classic
count</source>
        <translation>Klassisch
Anzahl</translation>
    </message>
    <message>
        <source>Classic
forecast %</source>
        <translation>Klassisch
Prognose %</translation>
    </message>
    <message>
        <source>Classic
observed %</source>
        <translation>Klassisch
beobachtet %</translation>
    </message>
    <message>
        <source>Model
count</source>
        <translation>Modell
Anzahl</translation>
    </message>
    <message>
        <source>Model
forecast %</source>
        <translation>Modell
Prognose %</translation>
    </message>
    <message>
        <source>Model
observed %</source>
        <translation>Modell
beobachtet %</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Mean forecast %</source>
        <translation>Mittlere Prognose %</translation>
    </message>
    <message>
        <source>Observed %</source>
        <translation>Beobachtet %</translation>
    </message>
    <message>
        <source>%1, forecasts of %2-%3 %: %4 forecasts, %5 % on average, %6 % happened</source>
        <translation>%1, Prognosen von %2-%3 %: %4 Prognosen, %5 % im Schnitt, %6 % eingetreten</translation>
    </message>
    <message>
        <source>Point size: number of forecasts</source>
        <translation>Punktgröße: Anzahl der Prognosen</translation>
    </message>
    <message>
        <source>Forecast %</source>
        <translation>Prognose %</translation>
    </message>
    <message>
        <source>Home team</source>
        <translation>Heimmannschaft</translation>
    </message>
    <message>
        <source>Away team</source>
        <translation>Gastmannschaft</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Classic
home %</source>
        <translation>Klassisch
Heim %</translation>
    </message>
    <message>
        <source>Classic
draw %</source>
        <translation>Klassisch
Unent. %</translation>
    </message>
    <message>
        <source>Classic
away %</source>
        <translation>Klassisch
Ausw. %</translation>
    </message>
    <message>
        <source>Classic
RPS</source>
        <translation>Klassisch
RPS</translation>
    </message>
    <message>
        <source>Model
home %</source>
        <translation>Modell
Heim %</translation>
    </message>
    <message>
        <source>Model
draw %</source>
        <translation>Modell
Unent. %</translation>
    </message>
    <message>
        <source>Model
away %</source>
        <translation>Modell
Ausw. %</translation>
    </message>
    <message>
        <source>Model
RPS</source>
        <translation>Modell
RPS</translation>
    </message>
    <message>
        <source>Home win %</source>
        <translation>Heimsieg %</translation>
    </message>
    <message>
        <source>Draw %</source>
        <translation>Unentschieden %</translation>
    </message>
    <message>
        <source>Away win %</source>
        <translation>Auswärtssieg %</translation>
    </message>
    <message>
        <source>Round	Matches	RPS	Model RPS	Base rate RPS</source>
        <translation>Spieltag	Spiele	RPS	Modell-RPS	Grundrate-RPS</translation>
    </message>
    <message>
        <source>Round	Matches	RPS	Base rate RPS</source>
        <translation>Spieltag	Spiele	RPS	Grundrate-RPS</translation>
    </message>
    <message>
        <source>The forecast accuracy report has been copied to clipboard.</source>
        <translation>Der Bericht zur Prognosegüte wurde in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>No entry has odds: the market is not scored.</source>
        <translation>Kein Eintrag hat Quoten: Der Markt wird nicht bewertet.</translation>
    </message>
    <message>
        <source>The market, the bookmakers&apos; opening odds with their margin removed in proportion (closing odds where an entry has no opening ones), scored a mean ranked probability score of %1 on the %2 matches with odds; on those same matches the classic engine scored %3</source>
        <translation>Der Markt, also die Eröffnungsquoten der Buchmacher ohne ihre anteilig herausgerechnete Marge (Schlussquoten, wo ein Eintrag keine Eröffnungsquoten hat), erreichte auf den %2 Spielen mit Quoten einen mittleren Ranked Probability Score von %1; auf denselben Spielen erreichte das klassische Verfahren %3</translation>
    </message>
    <message>
        <source> and the score model %1</source>
        <translation> und das Tormodell %1</translation>
    </message>
    <message>
        <source>Market</source>
        <translation>Markt</translation>
    </message>
    <message>
        <source>Market
count</source>
        <translation>Markt
Anzahl</translation>
    </message>
    <message>
        <source>Market
forecast %</source>
        <translation>Markt
Prognose %</translation>
    </message>
    <message>
        <source>Market
observed %</source>
        <translation>Markt
beobachtet %</translation>
    </message>
</context>
<context>
    <name>kelvora::TForecastCommands</name>
    <message>
        <source>&amp;Forecast</source>
        <translation>&amp;Prognose erstellen</translation>
    </message>
    <message>
        <source>&amp;Unforecast</source>
        <translation>Prognose &amp;entfernen</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Prognose</translation>
    </message>
    <message>
        <source>Forecast %1 Entries</source>
        <translation>%1 Einträge prognostizieren</translation>
    </message>
    <message>
        <source>1 entry was successfully forecasted%1</source>
        <translation>1 Eintrag wurde erfolgreich prognostiziert%1</translation>
    </message>
    <message>
        <source>%1 entries were successfully forecasted%2</source>
        <translation>%1 Einträge wurden erfolgreich prognostiziert%2</translation>
    </message>
    <message>
        <source>1 entry could not be forecasted: the reference data holds no matches to compare it with.</source>
        <translation>1 Eintrag konnte nicht prognostiziert werden: Die Referenzdaten enthalten keine Spiele, mit denen er verglichen werden kann.</translation>
    </message>
    <message>
        <source>%1 entries could not be forecasted: the reference data holds no matches to compare them with.</source>
        <translation>%1 Einträge konnten nicht prognostiziert werden: Die Referenzdaten enthalten keine Spiele, mit denen sie verglichen werden können.</translation>
    </message>
    <message>
        <source>Unforecast</source>
        <translation>Prognose entfernen</translation>
    </message>
    <message>
        <source>Unforecast %1 Entries</source>
        <translation>Prognose für %1 Einträge entfernen</translation>
    </message>
    <message>
        <source>1 entry was successfully unforecasted</source>
        <translation>Für 1 Eintrag wurde die Prognose erfolgreich entfernt</translation>
    </message>
    <message>
        <source>%1 entries were successfully unforecasted</source>
        <translation>Für %1 Einträge wurde die Prognose erfolgreich entfernt</translation>
    </message>
    <message>
        <source>This item is forecasted already! No action taken.</source>
        <translation>Für diesen Eintrag gibt es bereits eine Prognose! Es wurde nichts unternommen.</translation>
    </message>
    <message>
        <source>All of the selected items are forecasted already! No action taken.</source>
        <translation>Für alle ausgewählten Einträge gibt es bereits eine Prognose! Es wurde nichts unternommen.</translation>
    </message>
</context>
<context>
    <name>kelvora::TForecastRecalcForm</name>
    <message>
        <source>League data has changed</source>
        <translation>Ligadaten haben sich geändert</translation>
    </message>
    <message>
        <source>Every time league data changes significantly, team ratings also change. As a result, match forecasts may need to be recalculated.

What would you like to do, when league data changes next time?</source>
        <translation>Jedes Mal, wenn sich die Ligadaten wesentlich ändern, ändern sich auch die Stärkewerte der Mannschaften. Daher müssen Spielprognosen unter Umständen neu berechnet werden.

Was möchten Sie tun, wenn sich die Ligadaten das nächste Mal ändern?</translation>
    </message>
    <message>
        <source>&amp;Recalculate all existing forecasts</source>
        <translation>Alle vorhandenen Prognosen &amp;neu berechnen</translation>
    </message>
    <message>
        <source>&amp;Clear all existing forecasts</source>
        <translation>Alle vorhandenen Prognosen &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Ask me every time</source>
        <translation>&amp;Jedes Mal nachfragen</translation>
    </message>
    <message>
        <source>Note that you can modify this setting at any time using the Preferences menu.</source>
        <translation>Sie können diese Einstellung jederzeit unter „Einstellungen“ ändern.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>kelvora::TForecastRecalcProgressForm</name>
    <message>
        <source>Recalculating forecasts...</source>
        <translation>Prognosen werden neu berechnet...</translation>
    </message>
    <message>
        <source>Initializing the Lumaro Engine...</source>
        <translation>Lumaro-Engine wird initialisiert...</translation>
    </message>
    <message>
        <source>Preparing historical data for analysis...</source>
        <translation>Historische Daten werden für die Analyse vorbereitet...</translation>
    </message>
    <message>
        <source>Recalculating existing forecasts...</source>
        <translation>Vorhandene Prognosen werden neu berechnet...</translation>
    </message>
    <message>
        <source>Done!</source>
        <translation>Fertig!</translation>
    </message>
</context>
<context>
    <name>kelvora::TGoalsForm</name>
    <message>
        <source>Goal Statistics</source>
        <translation>Torstatistik</translation>
    </message>
    <message>
        <source>Under</source>
        <translation>Unter</translation>
    </message>
    <message>
        <source>Over</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Tore</translation>
    </message>
    <message>
        <source>No goals</source>
        <translation>Keine Tore</translation>
    </message>
    <message>
        <source>Goals scored</source>
        <translation>Erzielte Tore</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>kelvora::THelpCommands</name>
    <message>
        <source>&amp;Help Contents</source>
        <translation>&amp;Inhalt der Hilfe</translation>
    </message>
    <message>
        <source>&amp;Technical Support</source>
        <translation>&amp;Technischer Support</translation>
    </message>
    <message>
        <source>&amp;Frequently Asked Questions</source>
        <translation>Häufig gestellte &amp;Fragen</translation>
    </message>
    <message>
        <source>Kelvora on the &amp;Web</source>
        <translation>Kelvora im &amp;Web</translation>
    </message>
    <message>
        <source>End-User &amp;License Agreement</source>
        <translation>Endbenutzer-&amp;Lizenzvereinbarung</translation>
    </message>
</context>
<context>
    <name>kelvora::THelpForm</name>
    <message>
        <source>Kelvora Help</source>
        <translation>Kelvora-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>%1 - Kelvora Help</source>
        <translation>%1 - Kelvora-Hilfe</translation>
    </message>
</context>
<context>
    <name>kelvora::THistoryForm</name>
    <message>
        <source>Team Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Wins</source>
        <translation>Siege</translation>
    </message>
    <message>
        <source>Draws</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>Losses</source>
        <translation>Niederlagen</translation>
    </message>
    <message>
        <source>Goal Difference</source>
        <translation>Tordifferenz</translation>
    </message>
    <message>
        <source>Standings</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Heim</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Auswärts</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Team Form History</source>
        <translation>Formverlauf</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Spieltag</translation>
    </message>
    <message>
        <source>Sorry, but there is insufficient data to plot this view.</source>
        <translation>Leider reichen die Daten nicht aus, um diese Ansicht darzustellen.</translation>
    </message>
    <message>
        <source>More matches are required to be on record in order to display the chart.</source>
        <translation>Um das Diagramm anzuzeigen, müssen mehr Spiele erfasst sein.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>%1, round %2: %3</source>
        <translation>%1, Spieltag %2: %3</translation>
    </message>
    <message>
        <source>The chart has been copied to clipboard.</source>
        <translation>Das Diagramm wurde in die Zwischenablage kopiert.</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG-Bild (*.png);;SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>The picture could not be written.</source>
        <translation>Das Bild konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The chart could not be saved to %1.</source>
        <translation>Das Diagramm konnte nicht unter %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>The chart has been saved to %1.</source>
        <translation>Das Diagramm wurde unter %1 gespeichert.</translation>
    </message>
</context>
<context>
    <name>kelvora::TImportExportCommands</name>
    <message>
        <source>Export Teams To</source>
        <translation>Mannschaften exportieren nach</translation>
    </message>
    <message>
        <source>Export Scores To</source>
        <translation>Ergebnisse exportieren nach</translation>
    </message>
    <message>
        <source>Export Forecasts To</source>
        <translation>Prognosen exportieren nach</translation>
    </message>
    <message>
        <source>Comma-Separated Values Files (*.csv);;All Files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&amp;Teams...</source>
        <translation>&amp;Mannschaften...</translation>
    </message>
    <message>
        <source>&amp;Scores...</source>
        <translation>&amp;Ergebnisse...</translation>
    </message>
    <message>
        <source>&amp;Forecasts...</source>
        <translation>&amp;Prognosen...</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
</context>
<context>
    <name>kelvora::TImportWizardForm</name>
    <message>
        <source>Import League</source>
        <translation>Liga importieren</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Browse for the file containing input data.</source>
        <translation>Wählen Sie die Datei mit den Eingabedaten.</translation>
    </message>
    <message>
        <source>Import options</source>
        <translation>Importoptionen</translation>
    </message>
    <message>
        <source>Tune import parameters.</source>
        <translation>Importparameter anpassen.</translation>
    </message>
    <message>
        <source>Final step</source>
        <translation>Letzter Schritt</translation>
    </message>
    <message>
        <source>Initiate import and edit league parameters.</source>
        <translation>Import starten und Liga-Einstellungen bearbeiten.</translation>
    </message>
    <message>
        <source>Select the file containing league data to import:</source>
        <translation>Datei mit den zu importierenden Ligadaten auswählen:</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>Note that the input file should be a CSV file with particular structure. Trying to import a file that does not adhere to these strict structure requirements will result in an error. In order to find out more about the required CSV file structure, please click &quot;Help&quot; button below.</source>
        <translation>Die Eingabedatei muss eine CSV-Datei mit einem bestimmten Aufbau sein. Der Import einer Datei, die diese strengen Anforderungen nicht erfüllt, endet mit einem Fehler. Mehr über den nötigen Aufbau der CSV-Datei erfahren Sie über die Schaltfläche „Hilfe“ unten.</translation>
    </message>
    <message>
        <source>&amp;Comma</source>
        <translation>&amp;Komma</translation>
    </message>
    <message>
        <source>&amp;Semicolon</source>
        <translation>&amp;Semikolon</translation>
    </message>
    <message>
        <source>Spac&amp;e</source>
        <translation>&amp;Leerzeichen</translation>
    </message>
    <message>
        <source>&amp;Tab</source>
        <translation>&amp;Tabulator</translation>
    </message>
    <message>
        <source>Header &amp;row is present</source>
        <translation>Kopfzeile &amp;vorhanden</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Spieltag</translation>
    </message>
    <message>
        <source>Home Team</source>
        <translation>Heimmannschaft</translation>
    </message>
    <message>
        <source>Away Team</source>
        <translation>Gastmannschaft</translation>
    </message>
    <message>
        <source>Home Goals</source>
        <translation>Heimtore</translation>
    </message>
    <message>
        <source>Away Goals</source>
        <translation>Auswärtstore</translation>
    </message>
    <message>
        <source>Specify, which symbol is used as a delimiter in the input data:</source>
        <translation>Geben Sie an, welches Zeichen die Eingabedaten trennt:</translation>
    </message>
    <message>
        <source>Specify, whether the input file contains a header row:</source>
        <translation>Geben Sie an, ob die Eingabedatei eine Kopfzeile enthält:</translation>
    </message>
    <message>
        <source>The first lines as they will be read:</source>
        <translation>Die ersten Zeilen, wie sie gelesen werden:</translation>
    </message>
    <message>
        <source>Wizard has gathered all the required information for league import.</source>
        <translation>Der Assistent hat alle für den Import der Liga nötigen Angaben gesammelt.</translation>
    </message>
    <message>
        <source>After you click Finish, league data will be imported and the League Setup dialog will be brought up automatically, so that you could enter league name and tune other league parameters.</source>
        <translation>Wenn Sie auf „Fertigstellen“ klicken, werden die Ligadaten importiert und das Fenster „Liga-Einstellungen“ öffnet sich automatisch, damit Sie den Liganamen eingeben und weitere Ligaparameter anpassen können.</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertigstellen</translation>
    </message>
    <message>
        <source>Import League From</source>
        <translation>Liga importieren aus</translation>
    </message>
    <message>
        <source>Comma-Separated Values Files (*.csv);;All Files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>An error has been encountered while trying to open the input file.
Possibly, such file does not exist or is unreadable.
Please select another input data file.</source>
        <translation>Beim Öffnen der Eingabedatei ist ein Fehler aufgetreten.
Möglicherweise existiert die Datei nicht oder ist nicht lesbar.
Bitte wählen Sie eine andere Eingabedatei.</translation>
    </message>
    <message>
        <source>An error has been encountered while trying to import line number %1.
This line brings team number %2, and a league holds at most %3 teams.
Import has been aborted.</source>
        <translation>Beim Import der Zeile %1 ist ein Fehler aufgetreten.
Diese Zeile bringt die %2. Mannschaft, eine Liga umfasst aber höchstens %3 Mannschaften.
Der Import wurde abgebrochen.</translation>
    </message>
    <message>
        <source>An error has been encountered while trying to import line number %1.
This particular line of the input file is not formatted correctly.
Import has been aborted.</source>
        <translation>Beim Import der Zeile %1 ist ein Fehler aufgetreten.
Diese Zeile der Eingabedatei ist nicht richtig formatiert.
Der Import wurde abgebrochen.</translation>
    </message>
    <message>
        <source>a CSV file</source>
        <translation>eine CSV-Datei</translation>
    </message>
    <message>
        <source>this line brings team number %1, and a league holds at most %2 teams</source>
        <translation>diese Zeile bringt die %1. Mannschaft, eine Liga umfasst aber höchstens %2 Mannschaften</translation>
    </message>
    <message>
        <source>Text encoding: unknown</source>
        <translation>Textkodierung: unbekannt</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>Die Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Text encoding: UTF-8</source>
        <translation>Textkodierung: UTF-8</translation>
    </message>
    <message>
        <source>Text encoding: Windows-1252 (the file is not UTF-8)</source>
        <translation>Textkodierung: Windows-1252 (die Datei ist nicht UTF-8)</translation>
    </message>
    <message>
        <source>Line %1 cannot be imported: %2</source>
        <translation>Zeile %1 kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>Line %1 is not formatted correctly: %2</source>
        <translation>Zeile %1 ist nicht richtig formatiert: %2</translation>
    </message>
    <message>
        <source>Finish would stop at line %1 and import nothing.</source>
        <translation>„Fertigstellen“ würde bei Zeile %1 anhalten und nichts importieren.</translation>
    </message>
    <message>
        <source>The file holds no matches.</source>
        <translation>Die Datei enthält keine Spiele.</translation>
    </message>
    <message>
        <source>%1 of %2 matches shown.</source>
        <translation>%1 von %2 Spielen angezeigt.</translation>
    </message>
    <message>
        <source>1 match to import.</source>
        <translation>1 Spiel zu importieren.</translation>
    </message>
    <message>
        <source>%1 matches to import.</source>
        <translation>%1 Spiele zu importieren.</translation>
    </message>
    <message>
        <source>Kelvora&apos;s layout (date, round, teams, goals)</source>
        <translation>Kelvora-Aufbau (Datum, Spieltag, Mannschaften, Tore)</translation>
    </message>
    <message>
        <source>Public results format (Div, Date, HomeTeam, ..., odds)</source>
        <translation>Öffentliches Ergebnisformat (Div, Date, HomeTeam, ..., Quoten)</translation>
    </message>
    <message>
        <source>Other layout: map the columns</source>
        <translation>Anderer Aufbau: Spalten zuordnen</translation>
    </message>
    <message>
        <source>&amp;Layout of the file:</source>
        <translation>Auf&amp;bau der Datei:</translation>
    </message>
    <message>
        <source>The team aliases cannot be read, so the file is not imported.
Correct them on the Team Aliases page of the preferences.</source>
        <translation>Die Mannschafts-Aliasnamen können nicht gelesen werden, daher wird die Datei nicht importiert.
Korrigieren Sie sie auf der Seite „Mannschafts-Aliasnamen“ der Einstellungen.</translation>
    </message>
    <message>
        <source>Choose the file&apos;s columns: %1.</source>
        <translation>Wählen Sie die Spalten der Datei: %1.</translation>
    </message>
    <message>
        <source>Odds 1/X/2</source>
        <translation>Quoten 1/X/2</translation>
    </message>
    <message>
        <source>Closing 1/X/2</source>
        <translation>Schluss 1/X/2</translation>
    </message>
    <message>
        <source>The team aliases cannot be read: %1</source>
        <translation>Die Mannschafts-Aliasnamen können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Nothing can be read yet: %1.</source>
        <translation>Noch kann nichts gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The first %1 of %2 matches in date order.</source>
        <translation>Die ersten %1 von %2 Spielen nach Datum.</translation>
    </message>
    <message>
        <source>%1 with opening odds, %2 with closing odds; rounds derived from the dates.</source>
        <translation>%1 mit Eröffnungsquoten, %2 mit Schlussquoten; Spieltage aus den Daten abgeleitet.</translation>
    </message>
</context>
<context>
    <name>kelvora::TInsightCommands</name>
    <message>
        <source>&amp;Why This Forecast?</source>
        <translation>&amp;Warum diese Prognose?</translation>
    </message>
    <message>
        <source>Forecast &amp;Accuracy...</source>
        <translation>Prognose&amp;güte...</translation>
    </message>
</context>
<context>
    <name>kelvora::TLeagueSession</name>
    <message>
        <source>Add Team</source>
        <translation>Mannschaft hinzufügen</translation>
    </message>
    <message>
        <source>Rename Team</source>
        <translation>Mannschaft umbenennen</translation>
    </message>
    <message>
        <source>Delete Team</source>
        <translation>Mannschaft löschen</translation>
    </message>
    <message>
        <source>Delete %1 Teams</source>
        <translation>%1 Mannschaften löschen</translation>
    </message>
    <message>
        <source>Add Score</source>
        <translation>Ergebnis hinzufügen</translation>
    </message>
    <message>
        <source>Add Forecast</source>
        <translation>Prognose hinzufügen</translation>
    </message>
    <message>
        <source>Edit Score</source>
        <translation>Ergebnis bearbeiten</translation>
    </message>
    <message>
        <source>Edit Forecast</source>
        <translation>Prognose bearbeiten</translation>
    </message>
    <message>
        <source>Delete Score</source>
        <translation>Ergebnis löschen</translation>
    </message>
    <message>
        <source>Delete %1 Scores</source>
        <translation>%1 Ergebnisse löschen</translation>
    </message>
    <message>
        <source>Delete Forecast</source>
        <translation>Prognose löschen</translation>
    </message>
    <message>
        <source>Delete %1 Forecasts</source>
        <translation>%1 Prognosen löschen</translation>
    </message>
    <message>
        <source>Delete %1 Entries</source>
        <translation>%1 Einträge löschen</translation>
    </message>
    <message>
        <source>League Setup</source>
        <translation>Liga-Einstellungen</translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation>Prognose</translation>
    </message>
    <message>
        <source>Unforecast</source>
        <translation>Prognose entfernen</translation>
    </message>
    <message>
        <source>Recalculate Forecasts</source>
        <translation>Prognosen neu berechnen</translation>
    </message>
    <message>
        <source>Clear Forecasts</source>
        <translation>Prognosen löschen</translation>
    </message>
    <message>
        <source>Mark Tip</source>
        <translation>Tipp abgeben</translation>
    </message>
    <message>
        <source>Remove Tip</source>
        <translation>Tipp zurücknehmen</translation>
    </message>
</context>
<context>
    <name>kelvora::TLeagueSetupForm</name>
    <message>
        <source>League Setup</source>
        <translation>Liga-Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Standings</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>League &amp;name:</source>
        <translation>Liga&amp;name:</translation>
    </message>
    <message>
        <source>League &amp;description:</source>
        <translation>Liga&amp;beschreibung:</translation>
    </message>
    <message>
        <source>League image:</source>
        <translation>Ligabild:</translation>
    </message>
    <message>
        <source>&amp;Clean</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>L&amp;oad...</source>
        <translation>&amp;Laden...</translation>
    </message>
    <message>
        <source>The league image will be displayed in the league statistics bar and it cannot exceed 90x45 pixels. Larger images will be auto-truncated.</source>
        <translation>Das Ligabild wird in der Ligastatistik-Leiste angezeigt und darf 90x45 Pixel nicht überschreiten. Größere Bilder werden automatisch beschnitten.</translation>
    </message>
    <message>
        <source>&amp;No draw is possible for this league</source>
        <translation>In dieser Liga ist &amp;kein Unentschieden möglich</translation>
    </message>
    <message>
        <source>&amp;Win points:</source>
        <translation>Punkte für &amp;Sieg:</translation>
    </message>
    <message>
        <source>&amp;Draw points:</source>
        <translation>Punkte für &amp;Unentschieden:</translation>
    </message>
    <message>
        <source>&amp;Lose points:</source>
        <translation>Punkte für Niederla&amp;ge:</translation>
    </message>
    <message>
        <source>In order to improve league match analysis, specify the standings of league team as it was in the end of the previous season. These standings will be used to initialize team ratings.</source>
        <translation>Um die Analyse der Ligaspiele zu verbessern, geben Sie die Abschlusstabelle der Vorsaison an. Aus ihr werden die Start-Stärkewerte der Mannschaften gebildet.</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Mannschaft</translation>
    </message>
    <message>
        <source>Move the team up</source>
        <translation>Mannschaft nach oben verschieben</translation>
    </message>
    <message>
        <source>Move the team down</source>
        <translation>Mannschaft nach unten verschieben</translation>
    </message>
    <message>
        <source>&amp;Use previous season&apos;s standings for ratings initialization</source>
        <translation>Abschlusstabelle der &amp;Vorsaison für die Start-Stärkewerte verwenden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>All Images (*.bmp *.ico *.png);;Bitmaps (*.bmp);;Icons (*.ico);;PNG Images (*.png);;All Files (*)</source>
        <translation>Alle Bilder (*.bmp *.ico *.png);;Bitmaps (*.bmp);;Symbole (*.ico);;PNG-Bilder (*.png);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be loaded.
%2</source>
        <translation>Das Bild „%1“ kann nicht geladen werden.
%2</translation>
    </message>
    <message>
        <source>The league name should be at least one character long.
Please re-enter it!</source>
        <translation>Der Liganame muss mindestens ein Zeichen lang sein.
Bitte geben Sie ihn erneut ein!</translation>
    </message>
    <message>
        <source>The win points value appears to be invalid.
Please re-enter it!</source>
        <translation>Der Wert für die Punkte bei einem Sieg scheint ungültig zu sein.
Bitte geben Sie ihn erneut ein!</translation>
    </message>
    <message>
        <source>The draw points value appears to be invalid.
Please re-enter it!</source>
        <translation>Der Wert für die Punkte bei einem Unentschieden scheint ungültig zu sein.
Bitte geben Sie ihn erneut ein!</translation>
    </message>
    <message>
        <source>The lose points value appears to be invalid.
Please re-enter it!</source>
        <translation>Der Wert für die Punkte bei einer Niederlage scheint ungültig zu sein.
Bitte geben Sie ihn erneut ein!</translation>
    </message>
    <message>
        <source>&amp;Previous season:</source>
        <translation>V&amp;orsaison:</translation>
    </message>
    <message>
        <source>The league file of the previous season: the score model then learns from its matches too</source>
        <translation>Die Ligadatei der Vorsaison: Das Tormodell lernt dann auch aus ihren Spielen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Previous Season</source>
        <translation>Vorsaison</translation>
    </message>
    <message>
        <source>Kelvora leagues (*.kvl);;All files (*)</source>
        <translation>Kelvora-Ligen (*.kvl);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>kelvora::TMainForm</name>
    <message>
        <source>Kelvora</source>
        <translation>Kelvora</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Mannschaften</translation>
    </message>
    <message>
        <source>Scores</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Forecasts</source>
        <translation>Prognosen</translation>
    </message>
    <message>
        <source>Home wins:</source>
        <translation>Heimsiege:</translation>
    </message>
    <message>
        <source>Draws:</source>
        <translation>Unentschieden:</translation>
    </message>
    <message>
        <source>Away wins:</source>
        <translation>Auswärtssiege:</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Analysis</source>
        <translation>A&amp;nalyse</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Existing forecasts need to be recalculated now. Would you like to recalculate all the existing forecasts?

Note that if you answer &quot;No&quot; all the existing forecasts will be deleted!
You will be able to reconstruct those later at any convenient moment.</source>
        <translation>Vorhandene Prognosen müssen jetzt neu berechnet werden. Möchten Sie alle vorhandenen Prognosen neu berechnen?

Beachten Sie: Wenn Sie mit „Nein“ antworten, werden alle vorhandenen Prognosen gelöscht!
Sie können sie später zu einem beliebigen Zeitpunkt wiederherstellen.</translation>
    </message>
    <message>
        <source>1 forecast could not be recalculated for lack of reference data and has been cleared.</source>
        <translation>1 Prognose konnte mangels Referenzdaten nicht neu berechnet werden und wurde gelöscht.</translation>
    </message>
    <message>
        <source>%1 forecasts could not be recalculated for lack of reference data and have been cleared.</source>
        <translation>%1 Prognosen konnten mangels Referenzdaten nicht neu berechnet werden und wurden gelöscht.</translation>
    </message>
    <message>
        <source>%1 (%2 %)</source>
        <translation>%1 (%2 %)</translation>
    </message>
    <message>
        <source>Scored %1 goals per match on average</source>
        <translation>Im Schnitt %1 Tore pro Spiel</translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 Spiel</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 Spiele</translation>
    </message>
    <message>
        <source>1 round</source>
        <translation>1 Spieltag</translation>
    </message>
    <message>
        <source>%1 rounds</source>
        <translation>%1 Spieltagen</translation>
    </message>
    <message>
        <source>Total %1 played in %2</source>
        <translation>Insgesamt %1 an %2 gespielt</translation>
    </message>
    <message>
        <source>No matches on record</source>
        <translation>Keine Spiele erfasst</translation>
    </message>
    <message>
        <source>League data has been modified since the last save.
Would you like to proceed and lose all the changes permanently?</source>
        <translation>Die Ligadaten wurden seit dem letzten Speichern geändert.
Möchten Sie fortfahren und alle Änderungen endgültig verwerfen?</translation>
    </message>
    <message>
        <source>%1[*] - Kelvora</source>
        <translation>%1[*] - Kelvora</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>An error has been encountered while trying to load the league file.
Possibly, the file is corrupted and cannot be used.
If you downloaded the file, try again!</source>
        <translation>Beim Laden der Ligadatei ist ein Fehler aufgetreten.
Möglicherweise ist die Datei beschädigt und kann nicht verwendet werden.
Wenn Sie die Datei heruntergeladen haben, versuchen Sie es erneut!</translation>
    </message>
    <message>
        <source>This league may be out of date! It has not been updated for %1 days.</source>
        <translation>Diese Liga ist möglicherweise veraltet! Sie wurde seit %1 Tagen nicht aktualisiert.</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Kelvora is unable to access its data file!
It might have been corrupted or deleted.
Please re-install Kelvora.</source>
        <translation>Kelvora kann nicht auf seine Datendatei zugreifen!
Sie ist möglicherweise beschädigt oder gelöscht.
Bitte installieren Sie Kelvora neu.</translation>
    </message>
    <message>
        <source>The league has been opened, but its odds and tips could not be read and are left out:
%1
Saving the league writes it without them; keep a copy of the file if you want to recover them.</source>
        <translation>Die Liga wurde geöffnet, aber ihre Quoten und Tipps konnten nicht gelesen werden und fehlen:
%1
Beim Speichern wird die Liga ohne sie geschrieben; bewahren Sie eine Kopie der Datei auf, wenn Sie sie wiederherstellen möchten.</translation>
    </message>
</context>
<context>
    <name>kelvora::TMarkTipForm</name>
    <message>
        <source>Mark Tip</source>
        <translation>Tipp abgeben</translation>
    </message>
    <message>
        <source>%1 v %2, round %3</source>
        <translation>%1 – %2, Spieltag %3</translation>
    </message>
    <message>
        <source>1: %1 wins</source>
        <translation>1: %1 gewinnt</translation>
    </message>
    <message>
        <source>X: draw</source>
        <translation>X: Unentschieden</translation>
    </message>
    <message>
        <source>2: %1 wins</source>
        <translation>2: %1 gewinnt</translation>
    </message>
    <message>
        <source>&amp;Outcome:</source>
        <translation>&amp;Tipp:</translation>
    </message>
    <message>
        <source>&amp;Stake:</source>
        <translation>&amp;Einsatz:</translation>
    </message>
    <message>
        <source>Odds &amp;taken:</source>
        <translation>Erhaltene &amp;Quote:</translation>
    </message>
    <message>
        <source>The odds start at the match&apos;s price; type the odds you took if they differ.</source>
        <translation>Vorgegeben ist die Quote des Spiels; geben Sie Ihre erhaltene Quote ein, falls sie abweicht.</translation>
    </message>
    <message>
        <source>The match has no odds: type the decimal odds you took.</source>
        <translation>Das Spiel hat keine Quoten: Geben Sie die erhaltene Dezimalquote ein.</translation>
    </message>
</context>
<context>
    <name>kelvora::TMessageBoxes</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>kelvora::TModelForecastCommand</name>
    <message>
        <source>&amp;Model Forecast</source>
        <translation>Mo&amp;dellprognose</translation>
    </message>
    <message>
        <source>Model Forecast is unavailable: %1</source>
        <translation>Modellprognose ist nicht verfügbar: %1</translation>
    </message>
</context>
<context>
    <name>kelvora::TOddsCommands</name>
    <message>
        <source>&amp;Odds</source>
        <translation>&amp;Quoten</translation>
    </message>
    <message>
        <source>Mark &amp;Tip...</source>
        <translation>Tipp &amp;abgeben...</translation>
    </message>
    <message>
        <source>&amp;Remove Tip</source>
        <translation>Tipp &amp;zurücknehmen</translation>
    </message>
    <message>
        <source>&amp;Betting Record...</source>
        <translation>Wett&amp;bilanz...</translation>
    </message>
    <message>
        <source>&amp;Value Strategy...</source>
        <translation>Value-&amp;Strategie...</translation>
    </message>
</context>
<context>
    <name>kelvora::TOddsEdits</name>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Decimal odds of outcome %1, above 1.0; leave all three empty for none.</source>
        <translation>Dezimalquote für den Ausgang %1, über 1,0; lassen Sie alle drei leer, wenn es keine gibt.</translation>
    </message>
</context>
<context>
    <name>kelvora::TOddsPreferencesGroup</name>
    <message>
        <source> Odds and value </source>
        <translation> Quoten und Value </translation>
    </message>
    <message>
        <source>Classic forecast</source>
        <translation>Klassische Prognose</translation>
    </message>
    <message>
        <source>Score model</source>
        <translation>Tormodell</translation>
    </message>
    <message>
        <source>&amp;Fair odds and value from:</source>
        <translation>&amp;Faire Quoten und Value nach:</translation>
    </message>
    <message>
        <source>&amp;Highlight value from:</source>
        <translation>&amp;Value hervorheben ab:</translation>
    </message>
</context>
<context>
    <name>kelvora::TOpenProgressForm</name>
    <message>
        <source>Loading league file, please stand by...</source>
        <translation>Ligadatei wird geladen, bitte warten...</translation>
    </message>
</context>
<context>
    <name>kelvora::TPreferencesCommands</name>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>There was a problem changing the desktop&apos;s autostart entry.
Auto launch settings could not be changed.</source>
        <translation>Beim Ändern des Autostart-Eintrags des Desktops ist ein Problem aufgetreten.
Die Einstellung für den automatischen Start konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>There was a problem changing the desktop&apos;s file types.
Association settings could not be changed.</source>
        <translation>Beim Ändern der Dateitypen des Desktops ist ein Problem aufgetreten.
Die Einstellung für die Dateiverknüpfung konnte nicht geändert werden.</translation>
    </message>
</context>
<context>
    <name>kelvora::TPreferencesForm</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Confirmations</source>
        <translation>Bestätigungen</translation>
    </message>
    <message>
        <source>Forecasts</source>
        <translation>Prognosen</translation>
    </message>
    <message>
        <source>Assistance</source>
        <translation>Hilfestellung</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Web Update</source>
        <translation>Web-Aktualisierung</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source> Default view </source>
        <translation> Standardansicht </translation>
    </message>
    <message>
        <source>&amp;Teams</source>
        <translation>&amp;Mannschaften</translation>
    </message>
    <message>
        <source>S&amp;cores</source>
        <translation>&amp;Ergebnisse</translation>
    </message>
    <message>
        <source>&amp;Forecasts</source>
        <translation>&amp;Prognosen</translation>
    </message>
    <message>
        <source> Appearance </source>
        <translation> Darstellung </translation>
    </message>
    <message>
        <source>&amp;Show grid lines</source>
        <translation>&amp;Gitternetzlinien anzeigen</translation>
    </message>
    <message>
        <source>Show league statistics &amp;bar</source>
        <translation>Ligastatistik-&amp;Leiste anzeigen</translation>
    </message>
    <message>
        <source>Save &amp;window position and size</source>
        <translation>Fensterposition und -größe &amp;speichern</translation>
    </message>
    <message>
        <source> Most recently used leagues </source>
        <translation> Zuletzt verwendete Ligen </translation>
    </message>
    <message>
        <source>&amp;Remember</source>
        <translation>Me&amp;rken</translation>
    </message>
    <message>
        <source>recently used leagues</source>
        <translation>zuletzt verwendete Ligen</translation>
    </message>
    <message>
        <source>&amp;Load the most recent league on startup</source>
        <translation>Zuletzt verwendete Liga beim Start la&amp;den</translation>
    </message>
    <message>
        <source> Data font </source>
        <translation> Datenschrift </translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>F&amp;ont:</source>
        <translation>Schrift&amp;art:</translation>
    </message>
    <message>
        <source>St&amp;yle:</source>
        <translation>Schrift&amp;schnitt:</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>S&amp;cript:</source>
        <translation>S&amp;kript:</translation>
    </message>
    <message>
        <source>Sample:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <source> Unsaved changes </source>
        <translation> Ungespeicherte Änderungen </translation>
    </message>
    <message>
        <source>Confirm &amp;opening another league</source>
        <translation>&amp;Öffnen einer anderen Liga bestätigen</translation>
    </message>
    <message>
        <source>Confirm &amp;creating/importing a new league</source>
        <translation>&amp;Anlegen/Importieren einer neuen Liga bestätigen</translation>
    </message>
    <message>
        <source>Confirm &amp;exiting and closing</source>
        <translation>&amp;Beenden und Schließen bestätigen</translation>
    </message>
    <message>
        <source> Item deletion </source>
        <translation> Löschen von Einträgen </translation>
    </message>
    <message>
        <source>Confirm deleting a &amp;team</source>
        <translation>Löschen einer &amp;Mannschaft bestätigen</translation>
    </message>
    <message>
        <source>Confirm deleting a &amp;score entry</source>
        <translation>Löschen eines &amp;Ergebniseintrags bestätigen</translation>
    </message>
    <message>
        <source>Confirm deleting a &amp;forecast entry</source>
        <translation>Löschen eines &amp;Prognoseeintrags bestätigen</translation>
    </message>
    <message>
        <source> Forecast recalculation </source>
        <translation> Neuberechnung der Prognosen </translation>
    </message>
    <message>
        <source>What would you like to do when your existing forecasts need to be recalculated?</source>
        <translation>Was möchten Sie tun, wenn Ihre vorhandenen Prognosen neu berechnet werden müssen?</translation>
    </message>
    <message>
        <source>&amp;Recalculate all existing forecasts</source>
        <translation>Alle vorhandenen Prognosen &amp;neu berechnen</translation>
    </message>
    <message>
        <source>&amp;Clear all existing forecasts</source>
        <translation>Alle vorhandenen Prognosen &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Ask me every time</source>
        <translation>&amp;Jedes Mal nachfragen</translation>
    </message>
    <message>
        <source> Status bar messages  </source>
        <translation> Meldungen in der Statusleiste  </translation>
    </message>
    <message>
        <source>Show &amp;information messages</source>
        <translation>&amp;Informationsmeldungen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Allow blink</source>
        <translation>&amp;Blinken erlauben</translation>
    </message>
    <message>
        <source>Show &amp;warnings</source>
        <translation>&amp;Warnungen anzeigen</translation>
    </message>
    <message>
        <source>All&amp;ow blink</source>
        <translation>B&amp;linken erlauben</translation>
    </message>
    <message>
        <source>Show &amp;errors</source>
        <translation>&amp;Fehler anzeigen</translation>
    </message>
    <message>
        <source>Allow &amp;blink</source>
        <translation>Blin&amp;ken erlauben</translation>
    </message>
    <message>
        <source>Show &amp;search messages</source>
        <translation>&amp;Suchmeldungen anzeigen</translation>
    </message>
    <message>
        <source>Allow bli&amp;nk</source>
        <translation>Blinke&amp;n erlauben</translation>
    </message>
    <message>
        <source> Tips </source>
        <translation> Hinweise </translation>
    </message>
    <message>
        <source>Show &amp;tips on startup</source>
        <translation>&amp;Hinweise beim Start anzeigen</translation>
    </message>
    <message>
        <source> Proxy settings </source>
        <translation> Proxy-Einstellungen </translation>
    </message>
    <message>
        <source>Connect to the network &amp;directly</source>
        <translation>&amp;Direkt mit dem Netzwerk verbinden</translation>
    </message>
    <message>
        <source>&amp;Use proxy server:</source>
        <translation>&amp;Proxy-Server verwenden:</translation>
    </message>
    <message>
        <source>&amp;Proxy server/port:</source>
        <translation>Proxy-Server/P&amp;ort:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source> Update server </source>
        <translation> Update-Server </translation>
    </message>
    <message>
        <source>Server &amp;address:</source>
        <translation>Server&amp;adresse:</translation>
    </message>
    <message>
        <source> League update </source>
        <translation> Liga-Aktualisierung </translation>
    </message>
    <message>
        <source>&amp;Automatically update league files on load</source>
        <translation>&amp;Ligadateien beim Laden automatisch aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Force update even if league file is modified after download</source>
        <translation>Aktualisierung &amp;erzwingen, auch wenn die Ligadatei nach dem Download geändert wurde</translation>
    </message>
    <message>
        <source> Software update </source>
        <translation> Software-Update </translation>
    </message>
    <message>
        <source>&amp;Check for software updates on startup</source>
        <translation>Beim Start nach &amp;Software-Updates suchen</translation>
    </message>
    <message>
        <source>&amp;Warn if update check fails</source>
        <translation>&amp;Warnen, wenn die Update-Suche fehlschlägt</translation>
    </message>
    <message>
        <source>Check &amp;now!</source>
        <translation>Jetzt &amp;prüfen!</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Wird geprüft...</translation>
    </message>
    <message>
        <source> System integration </source>
        <translation> Systemintegration </translation>
    </message>
    <message>
        <source>&amp;Associate Kelvora with KVL extension</source>
        <translation>Kelvora mit der Endung KVL &amp;verknüpfen</translation>
    </message>
    <message>
        <source>&amp;Launch Kelvora when I log in</source>
        <translation>Kelvora bei der &amp;Anmeldung starten</translation>
    </message>
    <message>
        <source>Minimize to system &amp;tray</source>
        <translation>In den &amp;Benachrichtigungsbereich minimieren</translation>
    </message>
    <message>
        <source>Always start &amp;minimized</source>
        <translation>Immer &amp;minimiert starten</translation>
    </message>
    <message>
        <source> Advanced settings </source>
        <translation> Erweiterte Einstellungen </translation>
    </message>
    <message>
        <source>&amp;Convert team names to ASCII when league file is loaded</source>
        <translation>Mannschaftsnamen beim Laden der Ligadatei in ASCII &amp;umwandeln</translation>
    </message>
    <message>
        <source>The update server address must be an http or https address, such as https://updates.example.net/kelvora/.
Leave it empty for no server.</source>
        <translation>Die Adresse des Update-Servers muss eine http- oder https-Adresse sein, etwa https://updates.example.net/kelvora/.
Lassen Sie sie leer, wenn es keinen Server gibt.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Japanese Industry Standard</source>
        <translation>Japanischer Industriestandard</translation>
    </message>
    <message>
        <source>Simplified Chinese</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Korean (Hangul)</source>
        <translation>Koreanisch (Hangul)</translation>
    </message>
    <message>
        <source>Traditional Chinese</source>
        <translation>Chinesisch (traditionell)</translation>
    </message>
    <message>
        <source>OEM</source>
        <translation>OEM</translation>
    </message>
    <message>
        <source>Korean (Johab)</source>
        <translation>Koreanisch (Johab)</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Eastern European</source>
        <translation>Mitteleuropäisch</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Kyrillisch</translation>
    </message>
    <message>
        <source>Macintosh</source>
        <translation>Macintosh</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Baltisch</translation>
    </message>
    <message>
        <source> Language </source>
        <translation> Sprache </translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>Spr&amp;ache:</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Systemstandard</translation>
    </message>
    <message>
        <source>The language changes the next time Kelvora is started.</source>
        <translation>Die Sprache wechselt beim nächsten Start von Kelvora.</translation>
    </message>
    <message>
        <source>Team Aliases</source>
        <translation>Mannschafts-Aliasnamen</translation>
    </message>
</context>
<context>
    <name>kelvora::TPublicOddsPanel</name>
    <message>
        <source>&amp;Opening odds from:</source>
        <translation>&amp;Eröffnungsquoten aus:</translation>
    </message>
    <message>
        <source>C&amp;losing odds from:</source>
        <translation>Schlussq&amp;uoten aus:</translation>
    </message>
    <message>
        <source>The file is in the public results format and has no odds columns.</source>
        <translation>Die Datei liegt im öffentlichen Ergebnisformat vor und hat keine Quotenspalten.</translation>
    </message>
    <message>
        <source>The file is in the public results format. Odds columns found (1, X and 2 each): %1.</source>
        <translation>Die Datei liegt im öffentlichen Ergebnisformat vor. Gefundene Quotenspalten (je 1, X und 2): %1.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>%1 (%1H, %1D, %1A)</source>
        <translation>%1 (%1H, %1D, %1A)</translation>
    </message>
</context>
<context>
    <name>kelvora::TScoresForm</name>
    <message>
        <source>Score Statistics</source>
        <translation>Ergebnisstatistik</translation>
    </message>
    <message>
        <source>Most frequent scores</source>
        <translation>Häufigste Ergebnisse</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>kelvora::TSearchForm</name>
    <message>
        <source>Find...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>Su&amp;chen nach:</translation>
    </message>
    <message>
        <source> Look at </source>
        <translation> Suchen in </translation>
    </message>
    <message>
        <source>&amp;Teams</source>
        <translation>&amp;Mannschaften</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>E&amp;rgebnisse</translation>
    </message>
    <message>
        <source>F&amp;orecasts</source>
        <translation>&amp;Prognosen</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Please specify search term and at least one group of data to search in.</source>
        <translation>Bitte geben Sie einen Suchbegriff und mindestens einen zu durchsuchenden Datenbereich an.</translation>
    </message>
</context>
<context>
    <name>kelvora::TSoftUpdateForm</name>
    <message>
        <source>Kelvora Update Available</source>
        <translation>Kelvora-Update verfügbar</translation>
    </message>
    <message>
        <source>An updated version of Kelvora is available for download!</source>
        <translation>Eine neuere Version von Kelvora steht zum Download bereit!</translation>
    </message>
    <message>
        <source>Your current version:</source>
        <translation>Ihre aktuelle Version:</translation>
    </message>
    <message>
        <source>Updated version:</source>
        <translation>Neue Version:</translation>
    </message>
    <message>
        <source>Would you like to open the download page in your favourite browser?</source>
        <translation>Möchten Sie die Download-Seite in Ihrem bevorzugten Browser öffnen?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>kelvora::TTipForm</name>
    <message>
        <source>You can launch multiple instances of Kelvora in order to work with several leagues simultaneously.</source>
        <translation>Sie können Kelvora mehrfach starten, um gleichzeitig mit mehreren Ligen zu arbeiten.</translation>
    </message>
    <message>
        <source>You can forecast the selected entry (or entries) by hitting the Enter key.</source>
        <translation>Sie können den ausgewählten Eintrag (oder die ausgewählten Einträge) mit der Eingabetaste prognostizieren.</translation>
    </message>
    <message>
        <source>You can compare teams of the selected score entry by hitting the Enter key.</source>
        <translation>Sie können die Mannschaften des ausgewählten Ergebniseintrags mit der Eingabetaste vergleichen.</translation>
    </message>
    <message>
        <source>You can compare teams by selecting them in the Teams view and hitting the Enter key.</source>
        <translation>Sie können Mannschaften vergleichen, indem Sie sie in der Mannschaftsansicht auswählen und die Eingabetaste drücken.</translation>
    </message>
    <message>
        <source>You can edit the selected team by hitting the Enter key.</source>
        <translation>Sie können die ausgewählte Mannschaft mit der Eingabetaste bearbeiten.</translation>
    </message>
    <message>
        <source>You can adjust font used for displaying team names by going to Preferences-&gt;Font. Thus you can fine tune how national characters are being displayed.</source>
        <translation>Unter Einstellungen-&gt;Schrift können Sie die Schrift für die Mannschaftsnamen anpassen. So legen Sie fest, wie landesspezifische Zeichen dargestellt werden.</translation>
    </message>
    <message>
        <source>You can sort any view by clicking on column headers.</source>
        <translation>Sie können jede Ansicht sortieren, indem Sie auf die Spaltenköpfe klicken.</translation>
    </message>
    <message>
        <source>You can double-click on the league statistics bar in order to bring up the league setup window.</source>
        <translation>Mit einem Doppelklick auf die Ligastatistik-Leiste öffnen Sie das Fenster „Liga-Einstellungen“.</translation>
    </message>
    <message>
        <source>You can control the maximum depth of most recently used leagues list in Preferences-&gt;General.</source>
        <translation>Wie viele zuletzt verwendete Ligen die Liste höchstens zeigt, legen Sie unter Einstellungen-&gt;Allgemein fest.</translation>
    </message>
    <message>
        <source>You can auto-load your most recently used league. This feature can be configured in Preferences-&gt;General.</source>
        <translation>Kelvora kann Ihre zuletzt verwendete Liga automatisch laden. Das lässt sich unter Einstellungen-&gt;Allgemein einstellen.</translation>
    </message>
    <message>
        <source>You can control which confirmations are issued and which are not. This can be configured in Preferences-&gt;Confirmations.</source>
        <translation>Sie können festlegen, welche Bestätigungen abgefragt werden und welche nicht. Das lässt sich unter Einstellungen-&gt;Bestätigungen einstellen.</translation>
    </message>
    <message>
        <source>You can control which status bar messages are issued and how. This can be configured in Preferences-&gt;Assistance.</source>
        <translation>Sie können festlegen, welche Meldungen die Statusleiste zeigt und wie. Das lässt sich unter Einstellungen-&gt;Hilfestellung einstellen.</translation>
    </message>
    <message>
        <source>You can control how forecast recalculation is handled. This can be configured in Preferences-&gt;Forecasts.</source>
        <translation>Sie können festlegen, wie die Neuberechnung von Prognosen gehandhabt wird. Das lässt sich unter Einstellungen-&gt;Prognosen einstellen.</translation>
    </message>
    <message>
        <source>If you are connected to the Internet, you can obtain latest scores for any league with a single click! Just open the File menu and select Update Now.</source>
        <translation>Mit einer Internetverbindung erhalten Sie die neuesten Ergebnisse jeder Liga mit einem einzigen Klick! Öffnen Sie einfach das Menü „Datei“ und wählen Sie „Jetzt aktualisieren“.</translation>
    </message>
    <message>
        <source>If you are connected to the Internet, Kelvora is configured to check for league data updates every time a league is loaded. This can be configured in Preferences-&gt;Web Update.</source>
        <translation>Mit einer Internetverbindung sucht Kelvora bei jedem Laden einer Liga nach Aktualisierungen der Ligadaten. Das lässt sich unter Einstellungen-&gt;Web-Aktualisierung einstellen.</translation>
    </message>
    <message>
        <source>You can enjoy the benefits of web update feature even if you are behind a firewall requiring authorization or connect to the Internet via a proxy server. Connection parameters can be configured in Preferences-&gt;Web Update.</source>
        <translation>Die Web-Aktualisierung funktioniert auch hinter einer Firewall mit Anmeldung oder über einen Proxy-Server. Die Verbindungsparameter lassen sich unter Einstellungen-&gt;Web-Aktualisierung einstellen.</translation>
    </message>
    <message>
        <source>Tip of the Day</source>
        <translation>Hinweis des Tages</translation>
    </message>
    <message>
        <source>Did you know...</source>
        <translation>Wussten Sie schon...</translation>
    </message>
    <message>
        <source>&amp;Show tips at startup</source>
        <translation>&amp;Hinweise beim Start anzeigen</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>kelvora::TUpdateCommands</name>
    <message>
        <source>&amp;Update Now</source>
        <translation>&amp;Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Web update could not complete - please check your network connection!</source>
        <translation>Web-Aktualisierung konnte nicht abgeschlossen werden – bitte prüfen Sie Ihre Netzwerkverbindung!</translation>
    </message>
    <message>
        <source>Web update was not performed - league is modified after last download!</source>
        <translation>Web-Aktualisierung wurde nicht durchgeführt – Liga wurde nach dem letzten Download geändert!</translation>
    </message>
    <message>
        <source>This league file has been modified after download from the web site.
If you choose to proceed with the web update, score/forecast modifications will be lost!

Proceed with the update anyway?</source>
        <translation>Diese Ligadatei wurde nach dem Download von der Website geändert.
Wenn Sie die Web-Aktualisierung durchführen, gehen Änderungen an Ergebnissen und Prognosen verloren!

Trotzdem aktualisieren?</translation>
    </message>
    <message>
        <source>Web update cancelled - the league file is not updated</source>
        <translation>Web-Aktualisierung abgebrochen – die Ligadatei wurde nicht aktualisiert</translation>
    </message>
    <message>
        <source>Checking for league file updates...</source>
        <translation>Suche nach Aktualisierungen der Ligadatei...</translation>
    </message>
    <message>
        <source>This league file contains the most recent data and
it does not need updating.</source>
        <translation>Diese Ligadatei enthält bereits die neuesten Daten und
muss nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>An error occurred trying to perform web update.
The league file is not updated.

Please check your network connection and settings and try again!</source>
        <translation>Bei der Web-Aktualisierung ist ein Fehler aufgetreten.
Die Ligadatei wurde nicht aktualisiert.

Bitte prüfen Sie Ihre Netzwerkverbindung und Ihre Einstellungen und versuchen Sie es erneut!</translation>
    </message>
    <message>
        <source>Updating the league file...</source>
        <translation>Ligadatei wird aktualisiert...</translation>
    </message>
    <message>
        <source>An error occurred trying to perform web update.
The league file is not updated.

Please check your internet connection and try again!</source>
        <translation>Bei der Web-Aktualisierung ist ein Fehler aufgetreten.
Die Ligadatei wurde nicht aktualisiert.

Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut!</translation>
    </message>
    <message>
        <source>League file update complete. %1</source>
        <translation>Aktualisierung der Ligadatei abgeschlossen. %1</translation>
    </message>
    <message>
        <source>League file update complete</source>
        <translation>Aktualisierung der Ligadatei abgeschlossen</translation>
    </message>
    <message>
        <source>An error occurred trying to check for software update.

Please check your network connection and settings!</source>
        <translation>Bei der Suche nach Software-Updates ist ein Fehler aufgetreten.

Bitte prüfen Sie Ihre Netzwerkverbindung und Ihre Einstellungen!</translation>
    </message>
    <message>
        <source>No software updates are available.</source>
        <translation>Es sind keine Software-Updates verfügbar.</translation>
    </message>
</context>
<context>
    <name>kelvora::TValueStrategyForm</name>
    <message>
        <source>Value Strategy</source>
        <translation>Value-Strategie</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>The score model&apos;s file is missing</source>
        <translation>Die Datei des Tormodells fehlt</translation>
    </message>
    <message>
        <source>Opening odds</source>
        <translation>Eröffnungsquoten</translation>
    </message>
    <message>
        <source>Closing odds</source>
        <translation>Schlussquoten</translation>
    </message>
    <message>
        <source>Flat: one unit a bet</source>
        <translation>Fest: eine Einheit je Wette</translation>
    </message>
    <message>
        <source>Kelly: a fraction of the Kelly stake</source>
        <translation>Kelly: ein Anteil des Kelly-Einsatzes</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>Strategy</source>
        <translation>Strategie</translation>
    </message>
    <message>
        <source>&amp;Forecaster:</source>
        <translation>&amp;Prognoseverfahren:</translation>
    </message>
    <message>
        <source>&amp;Odds:</source>
        <translation>&amp;Quoten:</translation>
    </message>
    <message>
        <source>Minimum &amp;edge:</source>
        <translation>Mindest&amp;vorteil:</translation>
    </message>
    <message>
        <source>&amp;Stake:</source>
        <translation>&amp;Einsatz:</translation>
    </message>
    <message>
        <source>&amp;Kelly fraction:</source>
        <translation>&amp;Kelly-Anteil:</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Bets:</source>
        <translation>Wetten:</translation>
    </message>
    <message>
        <source>Hit rate:</source>
        <translation>Trefferquote:</translation>
    </message>
    <message>
        <source>Staked:</source>
        <translation>Eingesetzt:</translation>
    </message>
    <message>
        <source>Profit:</source>
        <translation>Gewinn:</translation>
    </message>
    <message>
        <source>Yield:</source>
        <translation>Rendite:</translation>
    </message>
    <message>
        <source>Maximum drawdown:</source>
        <translation>Größter Rückgang:</translation>
    </message>
    <message>
        <source>Yield, 95 % interval:</source>
        <translation>Rendite, 95-%-Intervall:</translation>
    </message>
    <message>
        <source>&lt;b&gt;A past yield is no promise of a future one.&lt;/b&gt; The interval shows how far the yield could have fallen by luck alone.</source>
        <translation>&lt;b&gt;Eine frühere Rendite ist kein Versprechen für eine künftige.&lt;/b&gt; Das Intervall zeigt, wie weit die Rendite allein durch Glück hätte streuen können.</translation>
    </message>
    <message>
        <source>Forecasting the played rounds...</source>
        <translation>Die gespielten Spieltage werden prognostiziert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopped: run again to forecast the rounds.</source>
        <translation>Angehalten: Führen Sie die Strategie erneut aus, um die Spieltage zu prognostizieren.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Choose the strategy and press Run. Every played round from round 2 on is forecast from the earlier rounds only, and the strategy bets where the forecast finds value at the odds.</source>
        <translation>Wählen Sie die Strategie und klicken Sie auf „Ausführen“. Jeder gespielte Spieltag ab Spieltag 2 wird nur aus den früheren Spieltagen prognostiziert, und die Strategie wettet dort, wo die Prognose bei den Quoten Value findet.</translation>
    </message>
    <message>
        <source>The league has no played match after its first round yet, so there is nothing to bet on.</source>
        <translation>Die Liga hat nach ihrem ersten Spieltag noch kein gespieltes Spiel, daher gibt es nichts zu wetten.</translation>
    </message>
    <message>
        <source>No played match has closing odds to bet at.</source>
        <translation>Kein gespieltes Spiel hat Schlussquoten, zu denen gewettet werden kann.</translation>
    </message>
    <message>
        <source>No played match has opening odds to bet at.</source>
        <translation>Kein gespieltes Spiel hat Eröffnungsquoten, zu denen gewettet werden kann.</translation>
    </message>
    <message>
        <source>No bet: no played match with these odds reached the minimum edge.</source>
        <translation>Keine Wette: Kein gespieltes Spiel mit diesen Quoten erreichte den Mindestvorteil.</translation>
    </message>
    <message numerus="yes">
        <source>%n bet(s) on the played matches from round 2 on.</source>
        <translation>
            <numerusform>%n Wette auf die gespielten Spiele ab Spieltag 2.</numerusform>
            <numerusform>%n Wetten auf die gespielten Spiele ab Spieltag 2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Spieltag</translation>
    </message>
    <message>
        <source>Home Team</source>
        <translation>Heimmannschaft</translation>
    </message>
    <message>
        <source>Away Team</source>
        <translation>Gastmannschaft</translation>
    </message>
    <message>
        <source>Bet</source>
        <translation>Wette</translation>
    </message>
    <message>
        <source>Probability</source>
        <translation>Wahrscheinlichkeit</translation>
    </message>
    <message>
        <source>Odds</source>
        <translation>Quote</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Vorteil</translation>
    </message>
    <message>
        <source>Stake</source>
        <translation>Einsatz</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Profit</source>
        <translation>Gewinn</translation>
    </message>
    <message>
        <source>won</source>
        <translation>gewonnen</translation>
    </message>
    <message>
        <source>lost</source>
        <translation>verloren</translation>
    </message>
</context>
<context>
    <name>kelvora::TViewCommands</name>
    <message>
        <source>No entries were found that matched your search criteria.</source>
        <translation>Es wurden keine Einträge gefunden, die Ihren Suchkriterien entsprechen.</translation>
    </message>
    <message>
        <source>Searching done, result %1 of %2 is currently highlighted. </source>
        <translation>Suche beendet, Treffer %1 von %2 ist hervorgehoben. </translation>
    </message>
    <message>
        <source>Hit F3 for the next result.</source>
        <translation>Drücken Sie F3 für den nächsten Treffer.</translation>
    </message>
    <message>
        <source>&amp;Teams</source>
        <translation>&amp;Mannschaften</translation>
    </message>
    <message>
        <source>&amp;Scores</source>
        <translation>E&amp;rgebnisse</translation>
    </message>
    <message>
        <source>&amp;Forecasts</source>
        <translation>&amp;Prognosen</translation>
    </message>
    <message>
        <source>&amp;League Statistics</source>
        <translation>&amp;Ligastatistik</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
</context>
<context>
    <name>kelvora::TViewModel</name>
    <message>
        <source>Home win: the classic forecast engine, from the nearest past matches and the teams&apos; form (Forecast)</source>
        <translation>Heimsieg: das klassische Prognoseverfahren, aus den nächsten früheren Spielen und der Form der Mannschaften (Prognose)</translation>
    </message>
    <message>
        <source>Draw: the classic forecast engine, from the nearest past matches and the teams&apos; form (Forecast)</source>
        <translation>Unentschieden: das klassische Prognoseverfahren, aus den nächsten früheren Spielen und der Form der Mannschaften (Prognose)</translation>
    </message>
    <message>
        <source>Away win: the classic forecast engine, from the nearest past matches and the teams&apos; form (Forecast)</source>
        <translation>Auswärtssieg: das klassische Prognoseverfahren, aus den nächsten früheren Spielen und der Form der Mannschaften (Prognose)</translation>
    </message>
    <message>
        <source>Home win: the score model, from the goals the teams scored and conceded (View &gt; Model Forecast); always up to date, not saved in the league</source>
        <translation>Heimsieg: das Tormodell, aus den erzielten und kassierten Toren der Mannschaften (Ansicht &gt; Modellprognose); immer aktuell, wird nicht in der Liga gespeichert</translation>
    </message>
    <message>
        <source>Draw: the score model, from the goals the teams scored and conceded (View &gt; Model Forecast); always up to date, not saved in the league</source>
        <translation>Unentschieden: das Tormodell, aus den erzielten und kassierten Toren der Mannschaften (Ansicht &gt; Modellprognose); immer aktuell, wird nicht in der Liga gespeichert</translation>
    </message>
    <message>
        <source>Away win: the score model, from the goals the teams scored and conceded (View &gt; Model Forecast); always up to date, not saved in the league</source>
        <translation>Auswärtssieg: das Tormodell, aus den erzielten und kassierten Toren der Mannschaften (Ansicht &gt; Modellprognose); immer aktuell, wird nicht in der Liga gespeichert</translation>
    </message>
    <message>
        <source>The entry&apos;s decimal odds: the opening prices, else the closing ones (View &gt; Odds)</source>
        <translation>Die Dezimalquoten des Eintrags: die Eröffnungsquoten, sonst die Schlussquoten (Ansicht &gt; Quoten)</translation>
    </message>
    <message>
        <source>Fair odds: 1 / the probability of the forecaster chosen in Preferences</source>
        <translation>Faire Quote: 1 / die Wahrscheinlichkeit des in den Einstellungen gewählten Prognoseverfahrens</translation>
    </message>
    <message>
        <source>Value: probability x odds - 1 of the best outcome; highlighted at or above the threshold set in Preferences</source>
        <translation>Value: Wahrscheinlichkeit x Quote - 1 des besten Ausgangs; hervorgehoben ab dem in den Einstellungen festgelegten Schwellenwert</translation>
    </message>
</context>
<context>
    <name>kelvora::TWhere</name>
    <message>
        <source>byte offset %1</source>
        <translation>Byte-Position %1</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
</context>
<context>
    <name>kelvora::TWhyForecastForm</name>
    <message>
        <source>Why This Forecast?</source>
        <translation>Warum diese Prognose?</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Rating difference</source>
        <translation>Stärkedifferenz</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Heim</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>Auswärts</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Home votes</source>
        <translation>Heimstimmen</translation>
    </message>
    <message>
        <source>Draw votes</source>
        <translation>Unentschieden-Stimmen</translation>
    </message>
    <message>
        <source>Away votes</source>
        <translation>Auswärtsstimmen</translation>
    </message>
    <message>
        <source>&amp;Nearest matches</source>
        <translation>&amp;Nächste Spiele</translation>
    </message>
    <message>
        <source>&amp;Form and votes</source>
        <translation>&amp;Form und Stimmen</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Mannschaft</translation>
    </message>
    <message>
        <source>Attack</source>
        <translation>Angriff</translation>
    </message>
    <message>
        <source>Prior attack</source>
        <translation>Vorannahme
Angriff</translation>
    </message>
    <message>
        <source>Defence</source>
        <translation>Abwehr</translation>
    </message>
    <message>
        <source>Prior defence</source>
        <translation>Vorannahme
Abwehr</translation>
    </message>
    <message>
        <source>Strengths are goal factors; 1.00 is an average team. An attack of 1.20 scores 20 % more goals than an average team would against the same opponent; a defence of 1.20 divides the opponent&apos;s goals by 1.20. The prior is where the fit started from before the league&apos;s own matches: the average team of the team&apos;s place in League Setup, or an average team when the league has no places.</source>
        <translation>Stärken sind Torfaktoren; 1,00 ist eine durchschnittliche Mannschaft. Ein Angriff von 1,20 erzielt 20 % mehr Tore, als eine durchschnittliche Mannschaft gegen denselben Gegner erzielen würde; eine Abwehr von 1,20 teilt die Tore des Gegners durch 1,20. Die Vorannahme ist der Ausgangspunkt der Anpassung vor den eigenen Spielen der Liga: die durchschnittliche Mannschaft des Tabellenplatzes aus den Liga-Einstellungen oder eine durchschnittliche Mannschaft, wenn die Liga keine Plätze hat.</translation>
    </message>
    <message>
        <source>&amp;Model</source>
        <translation>&amp;Modell</translation>
    </message>
    <message>
        <source>&amp;Copy as Text</source>
        <translation>Als &amp;Text kopieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>team %1</source>
        <translation>Mannschaft %1</translation>
    </message>
    <message>
        <source>no match played yet</source>
        <translation>noch kein Spiel gespielt</translation>
    </message>
    <message>
        <source>1 win in a row</source>
        <translation>1 Sieg in Folge</translation>
    </message>
    <message>
        <source>%1 wins in a row</source>
        <translation>%1 Siege in Folge</translation>
    </message>
    <message>
        <source>1 loss in a row</source>
        <translation>1 Niederlage in Folge</translation>
    </message>
    <message>
        <source>%1 losses in a row</source>
        <translation>%1 Niederlagen in Folge</translation>
    </message>
    <message>
        <source>1 draw in a row</source>
        <translation>1 Unentschieden in Folge</translation>
    </message>
    <message>
        <source>%1 draws in a row</source>
        <translation>%1 Unentschieden in Folge</translation>
    </message>
    <message>
        <source>Why This Forecast? %1 - %2, round %3</source>
        <translation>Warum diese Prognose? %1 - %2, Spieltag %3</translation>
    </message>
    <message>
        <source>No forecast: no reference data voted.</source>
        <translation>Keine Prognose: Keine Referenzdaten haben abgestimmt.</translation>
    </message>
    <message>
        <source>Home win %1 %   Draw %2 %   Away win %3 %</source>
        <translation>Heimsieg %1 %   Unentschieden %2 %   Auswärtssieg %3 %</translation>
    </message>
    <message>
        <source>There are no reference matches to vote, so the engine cannot forecast %1 against %2.</source>
        <translation>Es gibt keine Referenzspiele, die abstimmen könnten, daher kann das Verfahren %1 gegen %2 nicht prognostizieren.</translation>
    </message>
    <message>
        <source>The rating difference of %1 against %2 is %3.</source>
        <translation>Die Stärkedifferenz von %1 gegenüber %2 beträgt %3.</translation>
    </message>
    <message>
        <source>Of the %1 past matches with the closest rating difference (%2 to %3 points away), %4 were home wins, %5 draws and %6 away wins.</source>
        <translation>Von den %1 früheren Spielen mit der nächstliegenden Stärkedifferenz (%2 bis %3 Punkte entfernt) endeten %4 mit einem Heimsieg, %5 unentschieden und %6 mit einem Auswärtssieg.</translation>
    </message>
    <message>
        <source>%1&apos;s form (%2)</source>
        <translation>Form von %1 (%2)</translation>
    </message>
    <message>
        <source>%1 and %2 fit form profile %3, which adds %4 % of the votes to the home wins, %5 % to the draws and %6 % to the away wins.</source>
        <translation>%1 und %2 passen zu Formprofil %3, das %4 % der Stimmen den Heimsiegen, %5 % den Unentschieden und %6 % den Auswärtssiegen hinzufügt.</translation>
    </message>
    <message>
        <source>%1 and %2 fit no form profile, and their runs moved no vote.</source>
        <translation>%1 und %2 passen zu keinem Formprofil, und ihre Serien haben keine Stimme verschoben.</translation>
    </message>
    <message>
        <source>%1 and %2 fit no form profile; their runs moved the votes to %3 home wins, %4 draws and %5 away wins.</source>
        <translation>%1 und %2 passen zu keinem Formprofil; ihre Serien haben die Stimmen auf %3 Heimsiege, %4 Unentschieden und %5 Auswärtssiege verschoben.</translation>
    </message>
    <message>
        <source>The league has no draws, so the %1 draw votes were shared between the teams.</source>
        <translation>Die Liga kennt keine Unentschieden, daher wurden die %1 Unentschieden-Stimmen zwischen den Mannschaften aufgeteilt.</translation>
    </message>
    <message>
        <source>No vote was left, so the engine gives no forecast.</source>
        <translation>Es blieb keine Stimme übrig, daher gibt das Verfahren keine Prognose.</translation>
    </message>
    <message>
        <source>That makes %1 % home win, %2 % draw and %3 % away win.</source>
        <translation>Das ergibt %1 % Heimsieg, %2 % Unentschieden und %3 % Auswärtssieg.</translation>
    </message>
    <message>
        <source>The entry still shows an older forecast (%1 %, %2 %, %3 %); forecast it again to bring it up to date.</source>
        <translation>Der Eintrag zeigt noch eine ältere Prognose (%1 %, %2 %, %3 %); prognostizieren Sie ihn erneut, um sie zu aktualisieren.</translation>
    </message>
    <message>
        <source>The entry has no forecast yet; this is the forecast the engine would give.</source>
        <translation>Der Eintrag hat noch keine Prognose; dies ist die Prognose, die das Verfahren geben würde.</translation>
    </message>
    <message>
        <source>home win</source>
        <translation>Heimsieg</translation>
    </message>
    <message>
        <source>draw</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>away win</source>
        <translation>Auswärtssieg</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Matches played</source>
        <translation>Gespielte Spiele</translation>
    </message>
    <message>
        <source>Win rate %</source>
        <translation>Siegquote %</translation>
    </message>
    <message>
        <source>Wins in a row</source>
        <translation>Siege in Folge</translation>
    </message>
    <message>
        <source>Draws in a row</source>
        <translation>Unentschieden in Folge</translation>
    </message>
    <message>
        <source>Losses in a row</source>
        <translation>Niederlagen in Folge</translation>
    </message>
    <message>
        <source>Matches since a win</source>
        <translation>Spiele seit einem Sieg</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Form profile</source>
        <translation>Formprofil</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keines</translation>
    </message>
    <message>
        <source>Profile shares %</source>
        <translation>Anteile des Profils %</translation>
    </message>
    <message>
        <source>Form profile %1</source>
        <translation>Formprofil %1</translation>
    </message>
    <message>
        <source>Win runs, home votes</source>
        <translation>Siegesserien, Heimstimmen</translation>
    </message>
    <message>
        <source>Win runs, away votes</source>
        <translation>Siegesserien, Auswärtsstimmen</translation>
    </message>
    <message>
        <source>Loss runs, home votes</source>
        <translation>Niederlagenserien, Heimstimmen</translation>
    </message>
    <message>
        <source>Loss runs, away votes</source>
        <translation>Niederlagenserien, Auswärtsstimmen</translation>
    </message>
    <message>
        <source>Goal ratios</source>
        <translation>Torverhältnisse</translation>
    </message>
    <message>
        <source>No draws: draw votes shared</source>
        <translation>Keine Unentschieden: Unentschieden-Stimmen aufgeteilt</translation>
    </message>
    <message>
        <source>Votes of the nearest matches</source>
        <translation>Stimmen der nächsten Spiele</translation>
    </message>
    <message>
        <source>Percentages</source>
        <translation>Prozentwerte</translation>
    </message>
    <message>
        <source>Nearest matches</source>
        <translation>Nächste Spiele</translation>
    </message>
    <message>
        <source>How the nearest matches ended</source>
        <translation>Wie die nächsten Spiele ausgingen</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Unent.</translation>
    </message>
    <message>
        <source>The score model cannot forecast this entry: one of its teams is not in the league.</source>
        <translation>Das Tormodell kann diesen Eintrag nicht prognostizieren: Eine seiner Mannschaften gehört nicht zur Liga.</translation>
    </message>
    <message>
        <source>The score model is unavailable (its constants file kelvora-model.json was not found or could not be read), so only the classic engine is shown.</source>
        <translation>Das Tormodell ist nicht verfügbar (seine Konstantendatei kelvora-model.json wurde nicht gefunden oder konnte nicht gelesen werden), daher wird nur das klassische Verfahren gezeigt.</translation>
    </message>
    <message>
        <source>Score model: Home win %1 %   Draw %2 %   Away win %3 %   (expected goals %4 : %5)</source>
        <translation>Tormodell: Heimsieg %1 %   Unentschieden %2 %   Auswärtssieg %3 %   (erwartete Tore %4 : %5)</translation>
    </message>
    <message>
        <source>The most likely score</source>
        <translation>Das wahrscheinlichste Ergebnis</translation>
    </message>
    <message>
        <source>Score probabilities in %: goals of %1 down, goals of %2 across. The most likely score, %3 (%4 %), is highlighted.</source>
        <translation>Ergebniswahrscheinlichkeiten in %: Tore von %1 nach unten, Tore von %2 nach rechts. Das wahrscheinlichste Ergebnis, %3 (%4 %), ist hervorgehoben.</translation>
    </message>
    <message>
        <source>The league has no draws: the drawn scores&apos; share goes half to each side.</source>
        <translation>Die Liga kennt keine Unentschieden: Der Anteil der Unentschieden-Ergebnisse geht je zur Hälfte an beide Seiten.</translation>
    </message>
    <message>
        <source>The score model expects %1 to score %2 goals and %3 to score %4.</source>
        <translation>Das Tormodell erwartet, dass %1 %2 Tore erzielt und %3 %4.</translation>
    </message>
    <message>
        <source>No match has been played yet, so the strengths are the prior&apos;s.</source>
        <translation>Es wurde noch kein Spiel gespielt, daher sind die Stärken die der Vorannahme.</translation>
    </message>
    <message>
        <source>It was fitted on the league&apos;s 1 played match, of round %1.</source>
        <translation>Es wurde an dem 1 gespielten Spiel der Liga angepasst, vom %1. Spieltag.</translation>
    </message>
    <message>
        <source>It was fitted on the league&apos;s %1 played matches up to round %2, later rounds weighing more.</source>
        <translation>Es wurde an den %1 gespielten Spielen der Liga bis zum %2. Spieltag angepasst, spätere Spieltage zählen mehr.</translation>
    </message>
    <message>
        <source>The prior comes from the teams&apos; places in League Setup.</source>
        <translation>Die Vorannahme stammt aus den Tabellenplätzen der Mannschaften in den Liga-Einstellungen.</translation>
    </message>
    <message>
        <source>The league has no places in League Setup, so every team&apos;s prior is an average team.</source>
        <translation>Die Liga hat in den Liga-Einstellungen keine Plätze, daher ist die Vorannahme jeder Mannschaft eine durchschnittliche Mannschaft.</translation>
    </message>
    <message>
        <source>Playing at home multiplies a side&apos;s goals by %1.</source>
        <translation>Ein Heimspiel vervielfacht die Tore einer Seite mit %1.</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Tore</translation>
    </message>
    <message>
        <source>The forecast explanation has been copied to clipboard.</source>
        <translation>Die Erklärung der Prognose wurde in die Zwischenablage kopiert.</translation>
    </message>
</context>
<context>
    <name>kelvora::TeamAliases</name>
    <message>
        <source>a team alias is written &quot;alias = name&quot;</source>
        <translation>ein Mannschaftsalias wird „alias = name“ geschrieben</translation>
    </message>
</context>
<context>
    <name>kelvora::TeamNameConversion</name>
    <message>
        <source>Team names converted to ASCII: %1.</source>
        <translation>Mannschaftsnamen in ASCII umgewandelt: %1.</translation>
    </message>
    <message>
        <source>Kept as they are (converting would lose letters or repeat another team&apos;s name): %1.</source>
        <translation>Unverändert gelassen (die Umwandlung würde Buchstaben verlieren oder den Namen einer anderen Mannschaft wiederholen): %1.</translation>
    </message>
</context>
<context>
    <name>kelvora::ViewColumns</name>
    <message>
        <source>Team</source>
        <translation>Mannschaft</translation>
    </message>
    <message>
        <source>Wins</source>
        <translation>Siege</translation>
    </message>
    <message>
        <source>Draws</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>Losses</source>
        <translation>Niederlagen</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Spieltag</translation>
    </message>
    <message>
        <source>Home Team</source>
        <translation>Heimmannschaft</translation>
    </message>
    <message>
        <source>Away Team</source>
        <translation>Gastmannschaft</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Home Win</source>
        <translation>Heimsieg</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>Away Win</source>
        <translation>Auswärtssieg</translation>
    </message>
    <message>
        <source>Model Home</source>
        <translation>Modell Heim</translation>
    </message>
    <message>
        <source>Model Draw</source>
        <translation>Modell Unentschieden</translation>
    </message>
    <message>
        <source>Model Away</source>
        <translation>Modell Auswärts</translation>
    </message>
    <message>
        <source>Odds 1</source>
        <translation>Quote 1</translation>
    </message>
    <message>
        <source>Odds X</source>
        <translation>Quote X</translation>
    </message>
    <message>
        <source>Odds 2</source>
        <translation>Quote 2</translation>
    </message>
    <message>
        <source>Fair 1</source>
        <translation>Fair 1</translation>
    </message>
    <message>
        <source>Fair X</source>
        <translation>Fair X</translation>
    </message>
    <message>
        <source>Fair 2</source>
        <translation>Fair 2</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>kelvora::WebUpdate</name>
    <message>
        <source>The proxy port is not a number from 1 to 65535.</source>
        <translation>Der Proxy-Port ist keine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <source>The update server address &quot;%1&quot; is not an http or https address.</source>
        <translation>Die Adresse des Update-Servers „%1“ ist keine http- oder https-Adresse.</translation>
    </message>
    <message>
        <source>No update server is set. Enter its address in Edit &gt; Preferences &gt; Web Update.</source>
        <translation>Es ist kein Update-Server eingestellt. Geben Sie seine Adresse unter Bearbeiten &gt; Einstellungen &gt; Web-Aktualisierung ein.</translation>
    </message>
    <message>
        <source>The update server&apos;s answer is not a date.</source>
        <translation>Die Antwort des Update-Servers ist kein Datum.</translation>
    </message>
    <message>
        <source>The downloaded file is not a league file: %1</source>
        <translation>Die heruntergeladene Datei ist keine Ligadatei: %1</translation>
    </message>
    <message>
        <source>The downloaded league cannot be used: %1.</source>
        <translation>Die heruntergeladene Liga kann nicht verwendet werden: %1.</translation>
    </message>
</context>
</TS>
