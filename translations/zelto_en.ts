<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CardFolder</name>
    <message>
        <source>Cannot load the picture &quot;%1&quot; from the working directory &quot;%2&quot;: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load the picture &quot;%1&quot; from the working directory &quot;%2&quot;, nor &quot;%3&quot; installed with the program: neither folder exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load the picture &quot;%1&quot; installed with the program (the working directory &quot;%2&quot; has no folder &quot;%3&quot;): %4.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels; at most %3 x %3 are accepted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReactionChart</name>
    <message>
        <source>median</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hollow: anticipated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct-card stops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reaction time (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No correct-card stop yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfStatistics</name>
    <message>
        <source>Round</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reaction time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Figures of each player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops of the game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chart of reaction times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the stops to the clipboard, separated by tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the stops to a CSV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The decimal point of a time, as in 312.4 ms.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clubs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>diamonds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hearts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>spades</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>King</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>A card: %1 its rank, %2 its suit, as in &quot;Queen of hearts&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the stops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the stops to &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct rank, bad suit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anticipations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Median</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 correct cards, %3 anticipations, median %4.</source>
        <extracomment>What the chart shows of a player: %1 the name, %2 correct cards (anticipations not counted), %3 anticipations, %4 the median time.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfZelto</name>
    <message>
        <source>The aim of the game is simple: Take a card deck, shuffle it and show the first card to the players. Then hide the card in the deck and show all the cards one by one. If the initial card appears, the player, who pushed &quot;his&quot; keyboard key, scores. If he pushes for a wrong card, his score is debited.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cards reaction game for 1 or 2 players.<byte value="xd"/>
Version 1.0, August 2019.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the display<byte value="xd"/>
for the following card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use your player key to stop<byte value="xd"/>
the display if the card appears</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct rank, but wrong suit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 - Score = %3</source>
        <extracomment>The result line of a stop: the player&apos;s name, the verdict, the points with their sign.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card reaction game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong card scoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad suit scoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 players</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simple</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half debit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half credit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.25 swc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.50 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.00 secs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.00 secs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must use a different key for each player!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Zelto&quot; help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About &quot;Zelto&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card on show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 1 name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 1 stop key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 1 score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 2 name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 2 stop key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Player 2 score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result of the last reaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reaction time %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Card back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
