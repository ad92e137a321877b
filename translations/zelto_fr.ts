<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CardFolder</name>
    <message>
        <source>Cannot load the picture &quot;%1&quot; from the working directory &quot;%2&quot;: %3.</source>
        <translation>Impossible de charger l’image «&#xa0;%1&#xa0;» depuis le dossier de travail «&#xa0;%2&#xa0;»&#xa0;: %3.</translation>
    </message>
    <message>
        <source>Cannot load the picture &quot;%1&quot; from the working directory &quot;%2&quot;, nor &quot;%3&quot; installed with the program: neither folder exists.</source>
        <translation>Impossible de charger l’image «&#xa0;%1&#xa0;» depuis le dossier de travail «&#xa0;%2&#xa0;», ni «&#xa0;%3&#xa0;» installée avec le programme&#xa0;: aucun de ces deux dossiers n’existe.</translation>
    </message>
    <message>
        <source>Cannot load the picture &quot;%1&quot; installed with the program (the working directory &quot;%2&quot; has no folder &quot;%3&quot;): %4.</source>
        <translation>Impossible de charger l’image «&#xa0;%1&#xa0;» installée avec le programme (le dossier de travail «&#xa0;%2&#xa0;» n’a pas de dossier «&#xa0;%3&#xa0;»)&#xa0;: %4.</translation>
    </message>
    <message>
        <source>Neither the working directory &quot;%1&quot; has a folder &quot;%2&quot; nor is one installed with the program (&quot;%3&quot;).</source>
        <translation>Le répertoire de travail « %1 » n’a pas de dossier « %2 », et aucun n’est installé avec le programme (« %3 »).</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is missing, unreadable or not %2 x %3 pixels.</source>
        <translation>L’image « %1 » manque, est illisible ou ne mesure pas %2 x %3 pixels.</translation>
    </message>
</context>
<context>
    <name>Decks</name>
    <message>
        <source>Classic</source>
        <translation>Classique</translation>
    </message>
    <message>
        <source>Four colours</source>
        <translation>Quatre couleurs</translation>
    </message>
    <message>
        <source>Large print</source>
        <translation>Gros caractères</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>The deck &quot;%1&quot; cannot be shown: %2 The cards are those of the deck &quot;%3&quot;.</source>
        <extracomment>%1: the deck chosen, as &quot;Four colours&quot;; %2: what is wrong with its pictures; %3: the deck shown instead.</extracomment>
        <translation>Le jeu de cartes « %1 » ne peut pas être affiché : %2 Les cartes sont celles du jeu « %3 ».</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>It is not a file</source>
        <translation>Ce n’est pas un fichier</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels; at most %3 x %3 are accepted</source>
        <translation>L’image fait %1 x %2 pixels&#xa0;; au plus %3 x %3 sont acceptés</translation>
    </message>
</context>
<context>
    <name>ReactionChart</name>
    <message>
        <source>median</source>
        <translation>médiane</translation>
    </message>
    <message>
        <source>hollow: anticipated</source>
        <translation>creux&#xa0;: anticipé</translation>
    </message>
    <message>
        <source>Correct-card stops</source>
        <translation>Arrêts sur la bonne carte</translation>
    </message>
    <message>
        <source>Reaction time (ms)</source>
        <translation>Temps de réaction (ms)</translation>
    </message>
    <message>
        <source>No correct-card stop yet</source>
        <translation>Pas encore d’arrêt sur la bonne carte</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>Remember settings and results</source>
        <translation>Retenir réglages et résultats</translation>
    </message>
    <message>
        <source>Zelto no longer remembers your settings and results. Delete what it has kept (%1 and %2), or keep it for later?</source>
        <translation>Zelto ne retient plus vos paramètres ni vos résultats. Supprimer ce qu’il a conservé (%1 et %2), ou le garder pour plus tard ?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Garder</translation>
    </message>
    <message>
        <source>Cannot change the kept settings and results: %1.</source>
        <translation>Impossible de modifier les paramètres et résultats conservés : %1.</translation>
    </message>
    <message>
        <source>Another copy of Zelto is writing to the results file %1. Your results wait and are written as soon as it is free.</source>
        <translation>Un autre Zelto en cours écrit dans le fichier de résultats %1. Vos résultats attendent et seront écrits dès qu’il sera libre.</translation>
    </message>
    <message>
        <source>Your results cannot be written to %1 (%2). Keeping them is paused and tried again now and then; the game plays on.</source>
        <translation>Vos résultats ne peuvent pas être écrits dans %1 (%2). La conservation est suspendue et réessayée de temps en temps ; le jeu continue.</translation>
    </message>
    <message>
        <source>The results file %1 was written by a later version of Zelto (%2). It is left as it is, and this run keeps no results.</source>
        <translation>Le fichier de résultats %1 vient d’une version plus récente de Zelto (%2). Il reste tel quel, et cette session ne conserve aucun résultat.</translation>
    </message>
    <message>
        <source>The results file %1 is not a database Zelto can read, or it is damaged (%2).

Move it aside as %3 and start a new results file? Until then, no results are kept.</source>
        <translation>Le fichier de résultats %1 n’est pas une base de données que Zelto sait lire, ou il est endommagé (%2).

Le mettre de côté sous le nom %3 et commencer un nouveau fichier de résultats ? D’ici là, aucun résultat n’est conservé.</translation>
    </message>
    <message>
        <source>Start a new file</source>
        <translation>Commencer un nouveau fichier</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Pas maintenant</translation>
    </message>
    <message>
        <source>The results file %1 was deleted, moved or replaced while Zelto was running. The results of this run are written into a new file there.</source>
        <translation>Le fichier de résultats %1 a été supprimé, déplacé ou remplacé pendant que Zelto tournait. Les résultats de cette session sont écrits dans un nouveau fichier à cet endroit.</translation>
    </message>
    <message>
        <source>Results of this run could neither be written to %1 nor kept beside it (%2). Stops lost: %3.</source>
        <translation>Des résultats de cette session n’ont pu être ni écrits dans %1 ni conservés à côté (%2). Arrêts perdus : %3.</translation>
    </message>
    <message>
        <source>The settings cannot be kept: %1. The game plays on with them.</source>
        <translation>Les paramètres ne peuvent pas être conservés : %1. Le jeu continue avec eux.</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>It is a link to a file that is not there</source>
        <translation>C’est un lien vers un fichier qui n’existe pas</translation>
    </message>
    <message>
        <source>It is a folder</source>
        <translation>C’est un dossier</translation>
    </message>
    <message>
        <source>It is a device, not a file</source>
        <translation>C’est un périphérique, pas un fichier</translation>
    </message>
    <message>
        <source>It is a named pipe, not a file</source>
        <translation>C’est un tube nommé, pas un fichier</translation>
    </message>
    <message>
        <source>It is a socket, not a file</source>
        <translation>C’est une socket, pas un fichier</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>Ce n’est pas un fichier ordinaire</translation>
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
        <translation>aucune touche</translation>
    </message>
    <message>
        <source>The computer plays by a person&apos;s rules and timing. When a card comes on show it decides whether to stop on it, and then presses after a human reaction time: at a fast pace its press can land on a later card, which costs it points. It misses the target now and then, and sometimes stops on a card of the target&apos;s rank. The beginner is the slowest and errs most, the expert is the quickest and errs least.</source>
        <translation>L’ordinateur joue selon les règles et au rythme d’une personne. Quand une carte apparaît, il décide s’il s’arrête sur elle, puis appuie après un temps de réaction humain : à un rythme rapide, son appui peut tomber sur une carte suivante, ce qui lui coûte des points. Il manque la carte cible de temps en temps, et s’arrête parfois sur une carte de son rang. Le débutant est le plus lent et se trompe le plus, l’expert est le plus rapide et se trompe le moins.</translation>
    </message>
    <message>
        <source>Player 2 is now the computer: %1.</source>
        <extracomment>%1: the computer&apos;s name, as &quot;Computer (good)&quot;.</extracomment>
        <translation>Le joueur 2 est maintenant l’ordinateur : %1.</translation>
    </message>
    <message>
        <source>Player 2 becomes the computer at the next new game: %1.</source>
        <extracomment>%1: the computer&apos;s name, as &quot;Computer (good)&quot;.</extracomment>
        <translation>Le joueur 2 devient l’ordinateur à la prochaine nouvelle partie : %1.</translation>
    </message>
    <message>
        <source>Player 2 stays the computer until the next new game.</source>
        <translation>Le joueur 2 reste l’ordinateur jusqu’à la prochaine nouvelle partie.</translation>
    </message>
    <message>
        <source>To play against it, choose its level in Settings &gt; Opponent.</source>
        <translation>Pour jouer contre lui, choisissez son niveau dans Réglages &gt; Adversaire.</translation>
    </message>
    <message>
        <source>How to play</source>
        <translation>Comment jouer</translation>
    </message>
    <message>
        <source>Press Start (or the space bar). The target card is on show for %1: remember it. Then the deck&apos;s cards follow one by one, one every %2, over and over, until someone stops on the target. Type your stop key when the target comes up again.</source>
        <translation>Appuyez sur Démarrer (ou sur la barre d’espace). La carte cible est affichée pendant %1 : retenez-la. Puis les cartes du paquet se suivent une à une, une toutes les %2, encore et encore, jusqu’à ce que quelqu’un s’arrête sur la cible. Tapez votre touche quand la cible revient.</translation>
    </message>
    <message>
        <source>The players&apos; keys</source>
        <translation>Les touches des joueurs</translation>
    </message>
    <message>
        <source>the computer presses</source>
        <translation>l’ordinateur appuie</translation>
    </message>
    <message>
        <source>A stop key is one character; upper and lower case are different keys. A key typed while a name field has the focus lands in that field too.</source>
        <translation>Une touche est un caractère ; majuscules et minuscules sont des touches différentes. Une touche tapée pendant qu’un champ de nom a le focus arrive aussi dans ce champ.</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>With wrong card scoring &quot;%1&quot; and bad suit scoring &quot;%2&quot; (Settings menu):</source>
        <translation>Avec le décompte des mauvaises cartes « %1 » et celui des mauvaises couleurs « %2 » (menu Réglages) :</translation>
    </message>
    <message>
        <source>The target card</source>
        <translation>La carte cible</translation>
    </message>
    <message>
        <source>%1, round over</source>
        <translation>%1, fin de la manche</translation>
    </message>
    <message>
        <source>A card of its rank, another suit</source>
        <translation>Une carte de son rang, d’une autre couleur</translation>
    </message>
    <message>
        <source>Any other card</source>
        <translation>Toute autre carte</translation>
    </message>
    <message>
        <source>Pace</source>
        <translation>Rythme</translation>
    </message>
    <message>
        <source>A card every %1, the target twice as long. Settings &gt; Time interval offers 0.25, 0.5, 1 or 2 seconds a card; a change counts from the next card.</source>
        <translation>Une carte toutes les %1, la cible deux fois plus longtemps. Réglages &gt; Intervalle de temps propose 0,25, 0,5, 1 ou 2 secondes par carte ; un changement compte à partir de la carte suivante.</translation>
    </message>
    <message>
        <source>The computer</source>
        <translation>L’ordinateur</translation>
    </message>
    <message>
        <source>Keys of the game</source>
        <translation>Touches du jeu</translation>
    </message>
    <message>
        <source>These keys are taken by the game. None of them is a character, so any character can be a stop key.</source>
        <translation>Ces touches sont prises par le jeu. Aucune n’est un caractère : tout caractère peut donc être la touche d’un joueur.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Without a mouse: Tab moves between the fields and the button, the space bar presses the button while it has the focus (a space as a stop key presses it too), and F10 or Alt opens the menu bar.</source>
        <translation>Sans souris : Tab passe d’un champ à l’autre et au bouton, la barre d’espace appuie sur le bouton quand il a le focus (une espace choisie comme touche d’un joueur appuie aussi dessus), et F10 ou Alt ouvre la barre de menus.</translation>
    </message>
</context>
<context>
    <name>TfStatistics</name>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Hide the statistics (Esc)</source>
        <translation>Masquer les statistiques (Échap)</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Carte cible</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Reaction time</source>
        <translation>Temps de réaction</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Figures of each player</source>
        <translation>Chiffres de chaque joueur</translation>
    </message>
    <message>
        <source>Stops of the game</source>
        <translation>Arrêts de la partie</translation>
    </message>
    <message>
        <source>Chart of reaction times</source>
        <translation>Graphique des temps de réaction</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy the stops to the clipboard, separated by tabs</source>
        <translation>Copier les arrêts dans le presse-papiers, séparés par des tabulations (en anglais)</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Save the stops to a CSV file</source>
        <translation>Enregistrer les arrêts dans un fichier CSV (en anglais)</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The decimal point of a time, as in 312.4 ms.</extracomment>
        <translation>,</translation>
    </message>
    <message>
        <source>clubs</source>
        <translation>trèfle</translation>
    </message>
    <message>
        <source>diamonds</source>
        <translation>carreau</translation>
    </message>
    <message>
        <source>hearts</source>
        <translation>cœur</translation>
    </message>
    <message>
        <source>spades</source>
        <translation>pique</translation>
    </message>
    <message>
        <source>Ace</source>
        <translation>As</translation>
    </message>
    <message>
        <source>Jack</source>
        <translation>Valet</translation>
    </message>
    <message>
        <source>Queen</source>
        <translation>Dame</translation>
    </message>
    <message>
        <source>King</source>
        <translation>Roi</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>A card: %1 its rank, %2 its suit, as in &quot;Queen of hearts&quot;.</extracomment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Save the stops</source>
        <translation>Enregistrer les arrêts</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Cannot save the stops to &quot;%1&quot;: %2.</source>
        <translation>Impossible d’enregistrer les arrêts dans «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Stops</source>
        <translation>Arrêts</translation>
    </message>
    <message>
        <source>Correct card</source>
        <translation>Bonne carte</translation>
    </message>
    <message>
        <source>Correct rank, bad suit</source>
        <translation>Bonne valeur, autre couleur</translation>
    </message>
    <message>
        <source>Wrong card</source>
        <translation>Mauvaise carte</translation>
    </message>
    <message>
        <source>Anticipations</source>
        <translation>Anticipations</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Plus rapide</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Médiane</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Dernière</translation>
    </message>
    <message>
        <source>Onset source</source>
        <translation>Source de l’affichage</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Due (ms)</source>
        <translation>Prévue (ms)</translation>
    </message>
    <message>
        <source>Painted (ms)</source>
        <translation>Dessinée (ms)</translation>
    </message>
    <message>
        <source>On screen (ms)</source>
        <translation>À l’écran (ms)</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Cards shown in the game</source>
        <translation>Cartes montrées dans la partie</translation>
    </message>
    <message>
        <source>Copy the cards to the clipboard, separated by tabs</source>
        <translation>Copier les cartes dans le presse-papiers, séparées par des tabulations (en anglais)</translation>
    </message>
    <message>
        <source>Save the cards to a CSV file</source>
        <translation>Enregistrer les cartes dans un fichier CSV (en anglais)</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Cartes</translation>
    </message>
    <message>
        <source>Save the cards</source>
        <translation>Enregistrer les cartes</translation>
    </message>
    <message>
        <source>Cannot save the cards to &quot;%1&quot;: %2.</source>
        <translation>Impossible d’enregistrer les cartes dans «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Pace (s)</source>
        <translation>Cadence (s)</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Parties</translation>
    </message>
    <message>
        <source>Best (ms)</source>
        <translation>Record (ms)</translation>
    </message>
    <message>
        <source>Median (ms)</source>
        <translation>Médiane (ms)</translation>
    </message>
    <message>
        <source>Last played</source>
        <translation>Dernière partie</translation>
    </message>
    <message>
        <source>This game</source>
        <translation>Cette partie</translation>
    </message>
    <message>
        <source>History of the kept results</source>
        <translation>Historique des résultats conservés</translation>
    </message>
    <message>
        <source>Chart of the daily median reaction times</source>
        <translation>Graphique des temps de réaction médians par jour</translation>
    </message>
    <message>
        <source>Days played</source>
        <translation>Jours joués</translation>
    </message>
    <message>
        <source>No kept correct-card stop yet</source>
        <translation>Aucun arrêt sur la bonne carte conservé pour l’instant</translation>
    </message>
    <message>
        <source>Save history as...</source>
        <translation>Enregistrer l’historique sous...</translation>
    </message>
    <message>
        <source>Save the history to a CSV file</source>
        <translation>Enregistrer l’historique dans un fichier CSV (en anglais)</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Each player name at each pace, over every game kept. Times are of correct cards without anticipations.</source>
        <translation>Chaque nom de joueur à chaque cadence, sur toutes les parties conservées. Les temps sont ceux des bonnes cartes, sans les anticipations.</translation>
    </message>
    <message>
        <source>No results are kept. To keep them, check Settings &gt; Remember settings and results.</source>
        <translation>Aucun résultat n’est conservé. Pour les conserver, cochez Réglages &gt; Retenir réglages et résultats.</translation>
    </message>
    <message>
        <source>%1: days played %2, the last day&apos;s median %3.</source>
        <translation>%1 : jours joués %2, médiane du dernier jour %3.</translation>
    </message>
    <message>
        <source>Save the history</source>
        <translation>Enregistrer l’historique</translation>
    </message>
    <message>
        <source>Cannot save the history to &quot;%1&quot;: %2.</source>
        <translation>Impossible d’enregistrer l’historique dans « %1 » : %2.</translation>
    </message>
    <message>
        <source>%1: %2 correct cards, %3 anticipations, median %4.</source>
        <extracomment>What the chart shows of a player: %1 the name, %2 correct cards (anticipations not counted), %3 anticipations, %4 the median time.</extracomment>
        <translation>%1&#xa0;: %2 bonnes cartes, %3 anticipations, médiane %4.</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
</context>
<context>
    <name>TfZelto</name>
    <message>
        <source>The aim of the game is simple: Take a card deck, shuffle it and show the first card to the players. Then hide the card in the deck and show all the cards one by one. If the initial card appears, the player, who pushed &quot;his&quot; keyboard key, scores. If he pushes for a wrong card, his score is debited.</source>
        <translation>Le but du jeu est simple&#xa0;: prenez un jeu de cartes, mélangez-le et montrez la première carte aux joueurs. Cachez ensuite cette carte dans le paquet et montrez toutes les cartes une à une. Quand la carte de départ réapparaît, le joueur qui appuie sur «&#xa0;sa&#xa0;» touche marque des points. S’il appuie sur une mauvaise carte, des points lui sont retirés.</translation>
    </message>
    <message>
        <source>Cards reaction game for 1 or 2 players.<byte value="xd"/>
Version 1.0, August 2019.</source>
        <translation>Jeu de réaction aux cartes pour 1 ou 2 joueurs.<byte value="xd"/>
Version 1.0, août 2019.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprise</translation>
    </message>
    <message>
        <source>Stop the display<byte value="xd"/>
for the following card</source>
        <translation>Arrêtez l’affichage<byte value="xd"/>
sur cette carte</translation>
    </message>
    <message>
        <source>Use your player key to stop<byte value="xd"/>
the display if the card appears</source>
        <translation>Arrêtez avec votre touche<byte value="xd"/>
quand la carte apparaît</translation>
    </message>
    <message>
        <source>Correct card</source>
        <translation>Bonne carte</translation>
    </message>
    <message>
        <source>Correct rank, but wrong suit</source>
        <translation>Bonne valeur, autre couleur</translation>
    </message>
    <message>
        <source>Wrong card</source>
        <translation>Mauvaise carte</translation>
    </message>
    <message>
        <source>%1: %2 - Score = %3</source>
        <extracomment>The result line of a stop: the player&apos;s name, the verdict, the points with their sign.</extracomment>
        <translation>%1&#xa0;: %2 - Score = %3</translation>
    </message>
    <message>
        <source>Card reaction game</source>
        <translation>Jeu de réaction aux cartes</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Stop key</source>
        <translation>Touche</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Player 1</source>
        <translation>Joueur 1</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>Joueur 2</translation>
    </message>
    <message>
        <source>Number of players</source>
        <translation>Nombre de joueurs</translation>
    </message>
    <message>
        <source>Wrong card scoring</source>
        <translation>Décompte des mauvaises cartes</translation>
    </message>
    <message>
        <source>Bad suit scoring</source>
        <translation>Décompte des mauvaises couleurs</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>Intervalle de temps</translation>
    </message>
    <message>
        <source>1 player</source>
        <translation>1 joueur</translation>
    </message>
    <message>
        <source>2 players</source>
        <translation>2 joueurs</translation>
    </message>
    <message>
        <source>Simple</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Half debit</source>
        <translation>Demi-pénalité</translation>
    </message>
    <message>
        <source>Half credit</source>
        <translation>Demi-gain</translation>
    </message>
    <message>
        <source>0.25 swc</source>
        <translation>0,25&#xa0;s</translation>
    </message>
    <message>
        <source>0.50 sec</source>
        <translation>0,50&#xa0;s</translation>
    </message>
    <message>
        <source>1.00 secs</source>
        <translation>1,00&#xa0;s</translation>
    </message>
    <message>
        <source>2.00 secs</source>
        <translation>2,00&#xa0;s</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouvelle</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Player keys</source>
        <translation>Touches des joueurs</translation>
    </message>
    <message>
        <source>You must use a different key for each player!</source>
        <translation>Chaque joueur doit avoir sa propre touche&#xa0;!</translation>
    </message>
    <message>
        <source>&quot;Zelto&quot; help</source>
        <translation>Aide de «&#xa0;Zelto&#xa0;»</translation>
    </message>
    <message>
        <source>About &quot;Zelto&quot;</source>
        <translation>À propos de «&#xa0;Zelto&#xa0;»</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Card on show</source>
        <translation>Carte affichée</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Consigne</translation>
    </message>
    <message>
        <source>Player 1 name</source>
        <translation>Nom du joueur 1</translation>
    </message>
    <message>
        <source>Player 1 stop key</source>
        <translation>Touche du joueur 1</translation>
    </message>
    <message>
        <source>Player 1 score</source>
        <translation>Score du joueur 1</translation>
    </message>
    <message>
        <source>Player 2 name</source>
        <translation>Nom du joueur 2</translation>
    </message>
    <message>
        <source>Player 2 stop key</source>
        <translation>Touche du joueur 2</translation>
    </message>
    <message>
        <source>Player 2 score</source>
        <translation>Score du joueur 2</translation>
    </message>
    <message>
        <source>Result of the last reaction</source>
        <translation>Résultat de la dernière réaction</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Reaction time %1</source>
        <translation>Temps de réaction %1</translation>
    </message>
    <message>
        <source>Card onsets: %1</source>
        <extracomment>%1: how the program knows them, as in &quot;reported by the compositor, 60.00 Hz measured (SD 0.12 ms over 60 frames)&quot;.</extracomment>
        <translation>Apparition des cartes&#xa0;: %1</translation>
    </message>
    <message>
        <source>Computer: beginner</source>
        <translation>Ordinateur&#xa0;: débutant</translation>
    </message>
    <message>
        <source>Computer (beginner)</source>
        <translation>Ordinateur (débutant)</translation>
    </message>
    <message>
        <source>Computer: average</source>
        <translation>Ordinateur&#xa0;: moyen</translation>
    </message>
    <message>
        <source>Computer (average)</source>
        <translation>Ordinateur (moyen)</translation>
    </message>
    <message>
        <source>Computer: good</source>
        <translation>Ordinateur&#xa0;: bon</translation>
    </message>
    <message>
        <source>Computer (good)</source>
        <translation>Ordinateur (bon)</translation>
    </message>
    <message>
        <source>Computer: expert</source>
        <translation>Ordinateur&#xa0;: expert</translation>
    </message>
    <message>
        <source>Computer (expert)</source>
        <translation>Ordinateur (expert)</translation>
    </message>
    <message>
        <source>Opponent</source>
        <translation>Adversaire</translation>
    </message>
    <message>
        <source>A person</source>
        <translation>Une personne</translation>
    </message>
    <message>
        <source>Remember settings and results</source>
        <translation>Retenir réglages et résultats</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <source>it holds no settings of this game</source>
        <translation>il ne contient aucun réglage de ce jeu</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read (%2). The game starts with its default settings, and remembers nothing until you check Settings &gt; Remember settings and results.</source>
        <translation>Le fichier de réglages %1 ne peut pas être lu (%2). Le jeu démarre avec ses réglages par défaut et ne retient rien tant que vous ne cochez pas Réglages &gt; Retenir réglages et résultats.</translation>
    </message>
    <message>
        <source>The settings file %1 holds values the game cannot use. Back to their defaults: %2.</source>
        <translation>Le fichier de réglages %1 contient des valeurs que le jeu ne peut pas utiliser. Remis à leur valeur par défaut : %2.</translation>
    </message>
    <message>
        <source>New personal best: %1</source>
        <translation>Nouveau record personnel : %1</translation>
    </message>
    <message>
        <source>Card back</source>
        <translation>Dos de carte</translation>
    </message>
    <message>
        <source>Paused: the window was hidden</source>
        <translation>En pause : la fenêtre a été masquée</translation>
    </message>
    <message>
        <source>Paused: the window lost the keyboard</source>
        <translation>En pause : la fenêtre a perdu le clavier</translation>
    </message>
    <message>
        <source>%1 frames at %2 Hz: %3 ms a card</source>
        <extracomment>%1 frames at %2 frames a second: %3 ms, as in &quot;15 frames at 59.94 Hz: 250.25 ms a card&quot;.</extracomment>
        <translation>%1 images à %2 Hz : %3 ms par carte</translation>
    </message>
    <message>
        <source>Round %1: %2 of %3 cards a frame or more late, %4 not shown</source>
        <extracomment>%1 the round, %2 of %3 cards shown a frame late or more, %4 cards not shown.</extracomment>
        <translation>Manche %1 : %2 cartes sur %3 en retard d’une image ou plus, %4 non affichées</translation>
    </message>
    <message>
        <source>Deck</source>
        <translation>Jeu de cartes</translation>
    </message>
    <message>
        <source>Card size</source>
        <translation>Taille des cartes</translation>
    </message>
    <message>
        <source>How to play</source>
        <translation>Comment jouer</translation>
    </message>
    <message>
        <source>Pause or resume the round</source>
        <translation>Interrompre ou reprendre la manche</translation>
    </message>
    <message>
        <source>Hide the statistics</source>
        <translation>Masquer les statistiques</translation>
    </message>
</context>
<context>
    <name>timing::PresentationClock</name>
    <message>
        <source>reported by the compositor</source>
        <translation>signalé par le compositeur</translation>
    </message>
    <message>
        <source>the X server&apos;s vblank after the paint</source>
        <translation>le rafraîchissement du serveur X après le dessin</translation>
    </message>
    <message>
        <source>the end of the paint (no frame times on this desktop)</source>
        <translation>la fin du dessin (ce bureau ne donne pas l’heure des images)</translation>
    </message>
    <message>
        <source>%1, %2 Hz measured (SD %3 ms over %4 frames)</source>
        <extracomment>%1 the onsets&apos; source; %2 frames a second, %3 their SD in ms, %4 how many frames were measured.</extracomment>
        <translation>%1, %2 Hz mesurés (écart type %3 ms sur %4 images)</translation>
    </message>
    <message>
        <source>- irregular frames (%1 Hz stated)</source>
        <extracomment>%1 frames a second the platform states.</extracomment>
        <translation>- images irrégulières (%1 Hz annoncés)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
</context>
</TS>
