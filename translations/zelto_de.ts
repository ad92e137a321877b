<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CardFolder</name>
    <message>
        <source>Cannot load the picture &quot;%1&quot; from the working directory &quot;%2&quot;: %3.</source>
        <translation>Das Bild „%1“ lässt sich aus dem Arbeitsverzeichnis „%2“ nicht laden: %3.</translation>
    </message>
    <message>
        <source>Cannot load the picture &quot;%1&quot; from the working directory &quot;%2&quot;, nor &quot;%3&quot; installed with the program: neither folder exists.</source>
        <translation>Das Bild „%1“ lässt sich weder aus dem Arbeitsverzeichnis „%2“ laden noch als „%3“ aus den mit dem Programm installierten Bildern: Keinen der beiden Ordner gibt es.</translation>
    </message>
    <message>
        <source>Cannot load the picture &quot;%1&quot; installed with the program (the working directory &quot;%2&quot; has no folder &quot;%3&quot;): %4.</source>
        <translation>Das mit dem Programm installierte Bild „%1“ lässt sich nicht laden (das Arbeitsverzeichnis „%2“ hat keinen Ordner „%3“): %4.</translation>
    </message>
    <message>
        <source>Neither the working directory &quot;%1&quot; has a folder &quot;%2&quot; nor is one installed with the program (&quot;%3&quot;).</source>
        <translation>Weder hat das Arbeitsverzeichnis „%1“ einen Ordner „%2“, noch ist einer mit dem Programm installiert („%3“).</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is missing, unreadable or not %2 x %3 pixels.</source>
        <translation>Das Bild „%1“ fehlt, ist nicht lesbar oder nicht %2 x %3 Pixel groß.</translation>
    </message>
</context>
<context>
    <name>Decks</name>
    <message>
        <source>Classic</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>Four colours</source>
        <translation>Vier Farben</translation>
    </message>
    <message>
        <source>Large print</source>
        <translation>Großdruck</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>The deck &quot;%1&quot; cannot be shown: %2 The cards are those of the deck &quot;%3&quot;.</source>
        <extracomment>%1: the deck chosen, as &quot;Four colours&quot;; %2: what is wrong with its pictures; %3: the deck shown instead.</extracomment>
        <translation>Das Kartenspiel „%1“ kann nicht gezeigt werden: %2 Die Karten sind die des Kartenspiels „%3“.</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>It is not a file</source>
        <translation>Das ist keine Datei</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels; at most %3 x %3 are accepted</source>
        <translation>Das Bild hat %1 x %2 Pixel; höchstens %3 x %3 sind zulässig</translation>
    </message>
</context>
<context>
    <name>ReactionChart</name>
    <message>
        <source>median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>hollow: anticipated</source>
        <translation>hohl: vorweggenommen</translation>
    </message>
    <message>
        <source>Correct-card stops</source>
        <translation>Stopps auf der richtigen Karte</translation>
    </message>
    <message>
        <source>Reaction time (ms)</source>
        <translation>Reaktionszeit (ms)</translation>
    </message>
    <message>
        <source>No correct-card stop yet</source>
        <translation>Noch kein Stopp auf der richtigen Karte</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>Remember settings and results</source>
        <translation>Einstellungen und Ergebnisse merken</translation>
    </message>
    <message>
        <source>Zelto no longer remembers your settings and results. Delete what it has kept (%1 and %2), or keep it for later?</source>
        <translation>Zelto merkt sich Ihre Einstellungen und Ergebnisse nicht mehr. Das Gespeicherte (%1 und %2) löschen oder für später behalten?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Cannot change the kept settings and results: %1.</source>
        <translation>Die gespeicherten Einstellungen und Ergebnisse lassen sich nicht ändern: %1.</translation>
    </message>
    <message>
        <source>Another copy of Zelto is writing to the results file %1. Your results wait and are written as soon as it is free.</source>
        <translation>Ein anderes laufendes Zelto schreibt in die Ergebnisdatei %1. Ihre Ergebnisse warten und werden geschrieben, sobald sie frei ist.</translation>
    </message>
    <message>
        <source>Your results cannot be written to %1 (%2). Keeping them is paused and tried again now and then; the game plays on.</source>
        <translation>Ihre Ergebnisse lassen sich nicht in %1 schreiben (%2). Das Speichern ruht und wird ab und zu erneut versucht; das Spiel geht weiter.</translation>
    </message>
    <message>
        <source>The results file %1 was written by a later version of Zelto (%2). It is left as it is, and this run keeps no results.</source>
        <translation>Die Ergebnisdatei %1 stammt von einer neueren Version von Zelto (%2). Sie bleibt, wie sie ist, und dieser Lauf speichert keine Ergebnisse.</translation>
    </message>
    <message>
        <source>The results file %1 is not a database Zelto can read, or it is damaged (%2).

Move it aside as %3 and start a new results file? Until then, no results are kept.</source>
        <translation>Die Ergebnisdatei %1 ist keine Datenbank, die Zelto lesen kann, oder sie ist beschädigt (%2).

Sie als %3 beiseitelegen und eine neue Ergebnisdatei beginnen? Bis dahin werden keine Ergebnisse gespeichert.</translation>
    </message>
    <message>
        <source>Start a new file</source>
        <translation>Neue Datei beginnen</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Jetzt nicht</translation>
    </message>
    <message>
        <source>The results file %1 was deleted, moved or replaced while Zelto was running. The results of this run are written into a new file there.</source>
        <translation>Die Ergebnisdatei %1 wurde gelöscht, verschoben oder ersetzt, während Zelto lief. Die Ergebnisse dieses Laufs werden dort in eine neue Datei geschrieben.</translation>
    </message>
    <message>
        <source>Results of this run could neither be written to %1 nor kept beside it (%2). Stops lost: %3.</source>
        <translation>Ergebnisse dieses Laufs ließen sich weder in %1 schreiben noch daneben aufbewahren (%2). Verlorene Stopps: %3.</translation>
    </message>
    <message>
        <source>The settings cannot be kept: %1. The game plays on with them.</source>
        <translation>Die Einstellungen lassen sich nicht speichern: %1. Das Spiel geht mit ihnen weiter.</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>It is a link to a file that is not there</source>
        <translation>Es ist eine Verknüpfung auf eine Datei, die es nicht gibt</translation>
    </message>
    <message>
        <source>It is a folder</source>
        <translation>Es ist ein Ordner</translation>
    </message>
    <message>
        <source>It is a device, not a file</source>
        <translation>Es ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>It is a named pipe, not a file</source>
        <translation>Es ist eine benannte Pipe, keine Datei</translation>
    </message>
    <message>
        <source>It is a socket, not a file</source>
        <translation>Es ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Es ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>TfHowToPlay</name>
    <message>
        <source>%1 s</source>
        <extracomment>A time in seconds: %1 the number, as in &quot;0.5 s&quot;.</extracomment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>no key</source>
        <translation>keine Taste</translation>
    </message>
    <message>
        <source>The computer plays by a person&apos;s rules and timing. When a card comes on show it decides whether to stop on it, and then presses after a human reaction time: at a fast pace its press can land on a later card, which costs it points. It misses the target now and then, and sometimes stops on a card of the target&apos;s rank. The beginner is the slowest and errs most, the expert is the quickest and errs least.</source>
        <translation>Der Computer spielt nach den Regeln und im Tempo eines Menschen. Erscheint eine Karte, entscheidet er, ob er bei ihr stoppt, und drückt dann nach einer menschlichen Reaktionszeit: bei schnellem Tempo kann sein Druck auf eine spätere Karte fallen, was ihn Punkte kostet. Ab und zu verpasst er die Zielkarte, und manchmal stoppt er bei einer Karte ihres Rangs. Der Anfänger ist am langsamsten und irrt am meisten, der Experte ist am schnellsten und irrt am wenigsten.</translation>
    </message>
    <message>
        <source>Player 2 is now the computer: %1.</source>
        <extracomment>%1: the computer&apos;s name, as &quot;Computer (good)&quot;.</extracomment>
        <translation>Spieler 2 ist jetzt der Computer: %1.</translation>
    </message>
    <message>
        <source>Player 2 becomes the computer at the next new game: %1.</source>
        <extracomment>%1: the computer&apos;s name, as &quot;Computer (good)&quot;.</extracomment>
        <translation>Spieler 2 wird beim nächsten neuen Spiel der Computer: %1.</translation>
    </message>
    <message>
        <source>Player 2 stays the computer until the next new game.</source>
        <translation>Spieler 2 bleibt bis zum nächsten neuen Spiel der Computer.</translation>
    </message>
    <message>
        <source>To play against it, choose its level in Settings &gt; Opponent.</source>
        <translation>Um gegen ihn zu spielen, wähle seine Stufe unter Einstellungen &gt; Gegner.</translation>
    </message>
    <message>
        <source>How to play</source>
        <translation>Spielanleitung</translation>
    </message>
    <message>
        <source>Press Start (or the space bar). The target card is on show for %1: remember it. Then the deck&apos;s cards follow one by one, one every %2, over and over, until someone stops on the target. Type your stop key when the target comes up again.</source>
        <translation>Drücke Start (oder die Leertaste). Die Zielkarte ist %1 lang zu sehen: merke sie dir. Dann folgen die Karten des Stapels eine nach der anderen, alle %2 eine, immer wieder, bis jemand bei der Zielkarte stoppt. Drücke deine Taste, wenn die Zielkarte wiederkommt.</translation>
    </message>
    <message>
        <source>The players&apos; keys</source>
        <translation>Die Tasten der Spieler</translation>
    </message>
    <message>
        <source>the computer presses</source>
        <translation>der Computer drückt</translation>
    </message>
    <message>
        <source>A stop key is one character; upper and lower case are different keys. A key typed while a name field has the focus lands in that field too.</source>
        <translation>Eine Taste ist ein Zeichen; Groß- und Kleinbuchstaben sind verschiedene Tasten. Eine Taste, die getippt wird, während ein Namensfeld den Fokus hat, landet auch in diesem Feld.</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>With wrong card scoring &quot;%1&quot; and bad suit scoring &quot;%2&quot; (Settings menu):</source>
        <translation>Mit Wertung falscher Karten „%1“ und Wertung falscher Farben „%2“ (Menü Einstellungen):</translation>
    </message>
    <message>
        <source>The target card</source>
        <translation>Die Zielkarte</translation>
    </message>
    <message>
        <source>%1, round over</source>
        <translation>%1, Runde vorbei</translation>
    </message>
    <message>
        <source>A card of its rank, another suit</source>
        <translation>Eine Karte ihres Rangs, andere Farbe</translation>
    </message>
    <message>
        <source>Any other card</source>
        <translation>Jede andere Karte</translation>
    </message>
    <message>
        <source>Pace</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>A card every %1, the target twice as long. Settings &gt; Time interval offers 0.25, 0.5, 1 or 2 seconds a card; a change counts from the next card.</source>
        <translation>Alle %1 eine Karte, die Zielkarte doppelt so lang. Einstellungen &gt; Zeitintervall bietet 0,25, 0,5, 1 oder 2 Sekunden je Karte; eine Änderung gilt ab der nächsten Karte.</translation>
    </message>
    <message>
        <source>The computer</source>
        <translation>Der Computer</translation>
    </message>
    <message>
        <source>Keys of the game</source>
        <translation>Tasten des Spiels</translation>
    </message>
    <message>
        <source>These keys are taken by the game. None of them is a character, so any character can be a stop key.</source>
        <translation>Diese Tasten belegt das Spiel. Keine davon ist ein Zeichen, daher kann jedes Zeichen eine Taste der Spieler sein.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Without a mouse: Tab moves between the fields and the button, the space bar presses the button while it has the focus (a space as a stop key presses it too), and F10 or Alt opens the menu bar.</source>
        <translation>Ohne Maus: Tab wechselt zwischen den Feldern und der Schaltfläche, die Leertaste drückt die Schaltfläche, wenn sie den Fokus hat (ein Leerzeichen als Taste eines Spielers drückt sie auch), und F10 oder Alt öffnet die Menüleiste.</translation>
    </message>
</context>
<context>
    <name>TfStatistics</name>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Hide the statistics (Esc)</source>
        <translation>Die Statistik ausblenden (Esc)</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Runde</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Zielkarte</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Urteil</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Reaction time</source>
        <translation>Reaktionszeit</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Figures of each player</source>
        <translation>Zahlen jedes Spielers</translation>
    </message>
    <message>
        <source>Stops of the game</source>
        <translation>Stopps des Spiels</translation>
    </message>
    <message>
        <source>Chart of reaction times</source>
        <translation>Diagramm der Reaktionszeiten</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the stops to the clipboard, separated by tabs</source>
        <translation>Die Stopps durch Tabulatoren getrennt in die Zwischenablage kopieren (auf Englisch)</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save the stops to a CSV file</source>
        <translation>Die Stopps in eine CSV-Datei speichern (auf Englisch)</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The decimal point of a time, as in 312.4 ms.</extracomment>
        <translation>,</translation>
    </message>
    <message>
        <source>clubs</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>diamonds</source>
        <translation>Karo</translation>
    </message>
    <message>
        <source>hearts</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>spades</source>
        <translation>Pik</translation>
    </message>
    <message>
        <source>Ace</source>
        <translation>Ass</translation>
    </message>
    <message>
        <source>Jack</source>
        <translation>Bube</translation>
    </message>
    <message>
        <source>Queen</source>
        <translation>Dame</translation>
    </message>
    <message>
        <source>King</source>
        <translation>König</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>A card: %1 its rank, %2 its suit, as in &quot;Queen of hearts&quot;.</extracomment>
        <translation>%2-%1</translation>
    </message>
    <message>
        <source>Save the stops</source>
        <translation>Stopps speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Cannot save the stops to &quot;%1&quot;: %2.</source>
        <translation>Die Stopps lassen sich nicht in „%1“ speichern: %2.</translation>
    </message>
    <message>
        <source>Stops</source>
        <translation>Stopps</translation>
    </message>
    <message>
        <source>Correct card</source>
        <translation>Richtige Karte</translation>
    </message>
    <message>
        <source>Correct rank, bad suit</source>
        <translation>Richtiger Wert, falsche Farbe</translation>
    </message>
    <message>
        <source>Wrong card</source>
        <translation>Falsche Karte</translation>
    </message>
    <message>
        <source>Anticipations</source>
        <translation>Vorweggenommen</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Schnellste</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Onset source</source>
        <translation>Quelle der Anzeigezeit</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Due (ms)</source>
        <translation>Fällig (ms)</translation>
    </message>
    <message>
        <source>Painted (ms)</source>
        <translation>Gezeichnet (ms)</translation>
    </message>
    <message>
        <source>On screen (ms)</source>
        <translation>Auf dem Bildschirm (ms)</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Cards shown in the game</source>
        <translation>Im Spiel gezeigte Karten</translation>
    </message>
    <message>
        <source>Copy the cards to the clipboard, separated by tabs</source>
        <translation>Die Karten durch Tabulatoren getrennt in die Zwischenablage kopieren (auf Englisch)</translation>
    </message>
    <message>
        <source>Save the cards to a CSV file</source>
        <translation>Die Karten in eine CSV-Datei speichern (auf Englisch)</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Save the cards</source>
        <translation>Karten speichern</translation>
    </message>
    <message>
        <source>Cannot save the cards to &quot;%1&quot;: %2.</source>
        <translation>Die Karten lassen sich nicht in „%1“ speichern: %2.</translation>
    </message>
    <message>
        <source>Pace (s)</source>
        <translation>Tempo (s)</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Best (ms)</source>
        <translation>Bestzeit (ms)</translation>
    </message>
    <message>
        <source>Median (ms)</source>
        <translation>Median (ms)</translation>
    </message>
    <message>
        <source>Last played</source>
        <translation>Zuletzt gespielt</translation>
    </message>
    <message>
        <source>This game</source>
        <translation>Dieses Spiel</translation>
    </message>
    <message>
        <source>History of the kept results</source>
        <translation>Verlauf der gespeicherten Ergebnisse</translation>
    </message>
    <message>
        <source>Chart of the daily median reaction times</source>
        <translation>Diagramm der täglichen Median-Reaktionszeiten</translation>
    </message>
    <message>
        <source>Days played</source>
        <translation>Spieltage</translation>
    </message>
    <message>
        <source>No kept correct-card stop yet</source>
        <translation>Noch kein gespeicherter Stopp auf der richtigen Karte</translation>
    </message>
    <message>
        <source>Save history as...</source>
        <translation>Verlauf speichern unter...</translation>
    </message>
    <message>
        <source>Save the history to a CSV file</source>
        <translation>Den Verlauf in eine CSV-Datei speichern (auf Englisch)</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Each player name at each pace, over every game kept. Times are of correct cards without anticipations.</source>
        <translation>Jeder Spielername in jedem Tempo, über alle gespeicherten Spiele. Die Zeiten sind die der richtigen Karten ohne vorweggenommene Stopps.</translation>
    </message>
    <message>
        <source>No results are kept. To keep them, check Settings &gt; Remember settings and results.</source>
        <translation>Es werden keine Ergebnisse gespeichert. Dazu Einstellungen &gt; Einstellungen und Ergebnisse merken ankreuzen.</translation>
    </message>
    <message>
        <source>%1: days played %2, the last day&apos;s median %3.</source>
        <translation>%1: Spieltage %2, Median des letzten Tages %3.</translation>
    </message>
    <message>
        <source>Save the history</source>
        <translation>Verlauf speichern</translation>
    </message>
    <message>
        <source>Cannot save the history to &quot;%1&quot;: %2.</source>
        <translation>Der Verlauf lässt sich nicht in „%1“ speichern: %2.</translation>
    </message>
    <message>
        <source>%1: %2 correct cards, %3 anticipations, median %4.</source>
        <extracomment>What the chart shows of a player: %1 the name, %2 correct cards (anticipations not counted), %3 anticipations, %4 the median time.</extracomment>
        <translation>%1: %2 richtige Karten, %3 vorweggenommen, Median %4.</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Bilder</translation>
    </message>
</context>
<context>
    <name>TfZelto</name>
    <message>
        <source>The aim of the game is simple: Take a card deck, shuffle it and show the first card to the players. Then hide the card in the deck and show all the cards one by one. If the initial card appears, the player, who pushed &quot;his&quot; keyboard key, scores. If he pushes for a wrong card, his score is debited.</source>
        <translation>Das Ziel des Spiels ist einfach: Man nimmt ein Kartenspiel, mischt es und zeigt den Spielern die erste Karte. Dann wird die Karte im Stapel versteckt, und alle Karten werden nacheinander gezeigt. Erscheint die erste Karte wieder, punktet der Spieler, der „seine“ Taste gedrückt hat. Drückt er bei einer falschen Karte, werden ihm Punkte abgezogen.</translation>
    </message>
    <message>
        <source>Cards reaction game for 1 or 2 players.<byte value="xd"/>
Version 1.0, August 2019.</source>
        <translation>Karten-Reaktionsspiel für 1 oder 2 Spieler.<byte value="xd"/>
Version 1.0, August 2019.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Stop the display<byte value="xd"/>
for the following card</source>
        <translation>Stoppe die Anzeige<byte value="xd"/>
bei dieser Karte</translation>
    </message>
    <message>
        <source>Use your player key to stop<byte value="xd"/>
the display if the card appears</source>
        <translation>Stoppe mit deiner Taste,<byte value="xd"/>
sobald die Karte erscheint</translation>
    </message>
    <message>
        <source>Correct card</source>
        <translation>Richtige Karte</translation>
    </message>
    <message>
        <source>Correct rank, but wrong suit</source>
        <translation>Richtiger Wert, falsche Farbe</translation>
    </message>
    <message>
        <source>Wrong card</source>
        <translation>Falsche Karte</translation>
    </message>
    <message>
        <source>%1: %2 - Score = %3</source>
        <extracomment>The result line of a stop: the player&apos;s name, the verdict, the points with their sign.</extracomment>
        <translation>%1: %2 - Punkte = %3</translation>
    </message>
    <message>
        <source>Card reaction game</source>
        <translation>Karten-Reaktionsspiel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Stop key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Player 1</source>
        <translation>Spieler 1</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>Spieler 2</translation>
    </message>
    <message>
        <source>Number of players</source>
        <translation>Anzahl der Spieler</translation>
    </message>
    <message>
        <source>Wrong card scoring</source>
        <translation>Wertung falscher Karten</translation>
    </message>
    <message>
        <source>Bad suit scoring</source>
        <translation>Wertung falscher Farben</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>Zeitintervall</translation>
    </message>
    <message>
        <source>1 player</source>
        <translation>1 Spieler</translation>
    </message>
    <message>
        <source>2 players</source>
        <translation>2 Spieler</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Doppelt</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Half debit</source>
        <translation>Halber Abzug</translation>
    </message>
    <message>
        <source>Half credit</source>
        <translation>Halbe Gutschrift</translation>
    </message>
    <message>
        <source>0.25 swc</source>
        <translation>0,25 s</translation>
    </message>
    <message>
        <source>0.50 sec</source>
        <translation>0,50 s</translation>
    </message>
    <message>
        <source>1.00 secs</source>
        <translation>1,00 s</translation>
    </message>
    <message>
        <source>2.00 secs</source>
        <translation>2,00 s</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Player keys</source>
        <translation>Spielertasten</translation>
    </message>
    <message>
        <source>You must use a different key for each player!</source>
        <translation>Jeder Spieler braucht eine eigene Taste!</translation>
    </message>
    <message>
        <source>&quot;Zelto&quot; help</source>
        <translation>Hilfe zu „Zelto“</translation>
    </message>
    <message>
        <source>About &quot;Zelto&quot;</source>
        <translation>Über „Zelto“</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Card on show</source>
        <translation>Angezeigte Karte</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Anweisung</translation>
    </message>
    <message>
        <source>Player 1 name</source>
        <translation>Name von Spieler 1</translation>
    </message>
    <message>
        <source>Player 1 stop key</source>
        <translation>Taste von Spieler 1</translation>
    </message>
    <message>
        <source>Player 1 score</source>
        <translation>Punkte von Spieler 1</translation>
    </message>
    <message>
        <source>Player 2 name</source>
        <translation>Name von Spieler 2</translation>
    </message>
    <message>
        <source>Player 2 stop key</source>
        <translation>Taste von Spieler 2</translation>
    </message>
    <message>
        <source>Player 2 score</source>
        <translation>Punkte von Spieler 2</translation>
    </message>
    <message>
        <source>Result of the last reaction</source>
        <translation>Ergebnis der letzten Reaktion</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Reaction time %1</source>
        <translation>Reaktionszeit %1</translation>
    </message>
    <message>
        <source>Card onsets: %1</source>
        <extracomment>%1: how the program knows them, as in &quot;reported by the compositor, 60.00 Hz measured (SD 0.12 ms over 60 frames)&quot;.</extracomment>
        <translation>Anzeigebeginn der Karten: %1</translation>
    </message>
    <message>
        <source>Computer: beginner</source>
        <translation>Computer: Anfänger</translation>
    </message>
    <message>
        <source>Computer (beginner)</source>
        <translation>Computer (Anfänger)</translation>
    </message>
    <message>
        <source>Computer: average</source>
        <translation>Computer: mittel</translation>
    </message>
    <message>
        <source>Computer (average)</source>
        <translation>Computer (mittel)</translation>
    </message>
    <message>
        <source>Computer: good</source>
        <translation>Computer: gut</translation>
    </message>
    <message>
        <source>Computer (good)</source>
        <translation>Computer (gut)</translation>
    </message>
    <message>
        <source>Computer: expert</source>
        <translation>Computer: Experte</translation>
    </message>
    <message>
        <source>Computer (expert)</source>
        <translation>Computer (Experte)</translation>
    </message>
    <message>
        <source>Opponent</source>
        <translation>Gegner</translation>
    </message>
    <message>
        <source>A person</source>
        <translation>Ein Mensch</translation>
    </message>
    <message>
        <source>Remember settings and results</source>
        <translation>Einstellungen und Ergebnisse merken</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it holds no settings of this game</source>
        <translation>sie enthält keine Einstellungen dieses Spiels</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read (%2). The game starts with its default settings, and remembers nothing until you check Settings &gt; Remember settings and results.</source>
        <translation>Die Einstellungsdatei %1 lässt sich nicht lesen (%2). Das Spiel beginnt mit seinen Standardeinstellungen und merkt sich nichts, bis Sie Einstellungen &gt; Einstellungen und Ergebnisse merken ankreuzen.</translation>
    </message>
    <message>
        <source>The settings file %1 holds values the game cannot use. Back to their defaults: %2.</source>
        <translation>Die Einstellungsdatei %1 enthält Werte, die das Spiel nicht verwenden kann. Auf ihre Standardwerte zurückgesetzt: %2.</translation>
    </message>
    <message>
        <source>New personal best: %1</source>
        <translation>Neue persönliche Bestzeit: %1</translation>
    </message>
    <message>
        <source>Card back</source>
        <translation>Kartenrückseite</translation>
    </message>
    <message>
        <source>Paused: the window was hidden</source>
        <translation>Angehalten: das Fenster wurde verborgen</translation>
    </message>
    <message>
        <source>Paused: the window lost the keyboard</source>
        <translation>Angehalten: das Fenster hat die Tastatur verloren</translation>
    </message>
    <message>
        <source>%1 frames at %2 Hz: %3 ms a card</source>
        <extracomment>%1 frames at %2 frames a second: %3 ms, as in &quot;15 frames at 59.94 Hz: 250.25 ms a card&quot;.</extracomment>
        <translation>%1 Bilder bei %2 Hz: %3 ms je Karte</translation>
    </message>
    <message>
        <source>Round %1: %2 of %3 cards a frame or more late, %4 not shown</source>
        <extracomment>%1 the round, %2 of %3 cards shown a frame late or more, %4 cards not shown.</extracomment>
        <translation>Runde %1: %2 von %3 Karten ein Bild oder mehr zu spät, %4 nicht gezeigt</translation>
    </message>
    <message>
        <source>Deck</source>
        <translation>Kartenspiel</translation>
    </message>
    <message>
        <source>Card size</source>
        <translation>Kartengröße</translation>
    </message>
    <message>
        <source>How to play</source>
        <translation>Spielanleitung</translation>
    </message>
    <message>
        <source>Pause or resume the round</source>
        <translation>Runde anhalten oder fortsetzen</translation>
    </message>
    <message>
        <source>Hide the statistics</source>
        <translation>Statistik ausblenden</translation>
    </message>
</context>
<context>
    <name>timing::PresentationClock</name>
    <message>
        <source>reported by the compositor</source>
        <translation>vom Compositor gemeldet</translation>
    </message>
    <message>
        <source>the X server&apos;s vblank after the paint</source>
        <translation>der Bildwechsel des X-Servers nach dem Zeichnen</translation>
    </message>
    <message>
        <source>the end of the paint (no frame times on this desktop)</source>
        <translation>das Ende des Zeichnens (dieser Desktop meldet keine Bildzeiten)</translation>
    </message>
    <message>
        <source>%1, %2 Hz measured (SD %3 ms over %4 frames)</source>
        <extracomment>%1 the onsets&apos; source; %2 frames a second, %3 their SD in ms, %4 how many frames were measured.</extracomment>
        <translation>%1, %2 Hz gemessen (SD %3 ms über %4 Bilder)</translation>
    </message>
    <message>
        <source>- irregular frames (%1 Hz stated)</source>
        <extracomment>%1 frames a second the platform states.</extracomment>
        <translation>- unregelmäßige Bilder (%1 Hz angegeben)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
</context>
</TS>
