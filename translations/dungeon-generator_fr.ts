<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>BatchCommand</name>
    <message>
        <source>Run %1 of %2: %3 -&gt; %4</source>
        <translation>Exécution %1 sur %2 : %3 -&gt; %4</translation>
    </message>
    <message>
        <source>cannot read the list file %1</source>
        <translation>impossible de lire le fichier liste %1</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>Waiting for the batch file of run %1 to end...</source>
        <translation>Attente de la fin du fichier batch de l&apos;exécution %1...</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be made.</source>
        <translation>Le dossier de sortie %1 ne peut pas être créé.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the batch file still runs; this run&apos;s wrapped batch file %1 stays</source>
        <translation>le fichier batch est encore en cours ; le fichier batch d&apos;enveloppe de cette exécution, %1, est conservé</translation>
    </message>
    <message>
        <source>the generator&apos;s batch file %1 could not be read, or the wrapped batch file %2 could not be written</source>
        <translation>le fichier batch %1 du générateur n&apos;a pas pu être lu, ou le fichier batch d&apos;enveloppe %2 n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Essayez « %1 --help ».</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>commande inconnue %1</translation>
    </message>
    <message>
        <source>runs are not being recorded: %1: %2</source>
        <translation>les exécutions ne sont pas enregistrées : %1 : %2</translation>
    </message>
</context>
<context>
    <name>GenerateCommand</name>
    <message>
        <source>%1 must be a whole number from %2 to %3, not %4</source>
        <translation>%1 doit être un nombre entier de %2 à %3, pas %4</translation>
    </message>
    <message>
        <source>the argument %1 is no Unicode text: it holds half of a surrogate pair</source>
        <translation>l&apos;argument %1 n&apos;est pas du texte Unicode : il contient une moitié de paire de substitution</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argument inattendu %1</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>l&apos;option %1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>l&apos;option %1 demande une valeur</translation>
    </message>
    <message>
        <source>--show must be hide, taskbar or show, not %1</source>
        <translation>--show doit valoir hide, taskbar ou show, pas %1</translation>
    </message>
    <message>
        <source>option %1 is required</source>
        <translation>l&apos;option %1 est obligatoire</translation>
    </message>
    <message>
        <source>no settings file %1 (the window makes one when it closes)</source>
        <translation>pas de fichier de réglages %1 (la fenêtre en crée un à sa fermeture)</translation>
    </message>
    <message>
        <source>cannot read the settings file %1</source>
        <translation>impossible de lire le fichier de réglages %1</translation>
    </message>
    <message>
        <source>no dungeon style %1 in %2 (it has no styles)</source>
        <translation>pas de style de donjon %1 dans %2 (il ne contient aucun style)</translation>
    </message>
    <message>
        <source>no dungeon style %1 in %2 (its styles: %3)</source>
        <translation>pas de style de donjon %1 dans %2 (ses styles : %3)</translation>
    </message>
    <message>
        <source>the base cell name (--cell) must not be empty</source>
        <translation>le nom de la cellule de base (--cell) ne doit pas être vide</translation>
    </message>
    <message>
        <source>the base cell name (--cell) must be UTF-8 text</source>
        <translation>le nom de la cellule de base (--cell) doit être du texte UTF-8</translation>
    </message>
    <message>
        <source>the output file (--output) must not be empty</source>
        <translation>le fichier de sortie (--output) ne doit pas être vide</translation>
    </message>
    <message>
        <source>the output file&apos;s path, or a name in it, is longer than the system allows: %1</source>
        <translation>le chemin du fichier de sortie, ou un nom qu&apos;il contient, est plus long que le système ne le permet : %1</translation>
    </message>
    <message>
        <source>cannot make the output folder %1</source>
        <translation>impossible de créer le dossier de sortie %1</translation>
    </message>
    <message>
        <source>Without arguments it shows this text and exits with status 2;
dungeon-generator.exe beside it opens the window.
</source>
        <extracomment>The last lines of the console companion&apos;s --help, instead of the line about the window. &quot;dungeon-generator.exe&quot; stays as it is.</extracomment>
        <translation>Sans arguments, il affiche ce texte et se termine avec le code 2 ;
dungeon-generator.exe, à côté, ouvre la fenêtre.
</translation>
    </message>
    <message>
        <source>options --cell and --output do not go with --batch: the list file gives them</source>
        <translation>les options --cell et --output ne vont pas avec --batch : le fichier liste les donne</translation>
    </message>
    <message>
        <source>option %1 goes with --batch only</source>
        <translation>l&apos;option %1 ne va qu&apos;avec --batch</translation>
    </message>
    <message>
        <source>Usage: %1 generate --style NAME --cell NAME --output FILE [options]
       %1 generate [--style NAME] --batch FILE [options]
       %1 styles
       %1 presets
       %1 runs [--show N] [--json]
</source>
        <extracomment>The first lines of --help; %1 is the program&apos;s name. The option names, the commands and the words in capitals stay as they are.</extracomment>
        <translation>Usage : %1 generate --style NOM --cell NOM --output FICHIER [options]
        %1 generate [--style NOM] --batch FICHIER [options]
        %1 styles
        %1 presets
        %1 runs [--show N] [--json]
</translation>
    </message>
    <message>
        <source>Makes a dungeon with a style&apos;s generator, as the Generate button does, without a window.
&quot;styles&quot; lists the dungeon styles of the settings file, one name a line;
&quot;presets&quot; lists the presets of the presets file, one name a line.
&quot;runs&quot; lists the recorded runs of the window and of generate, newest first.

  --style NAME              the dungeon style, as the settings file names it
  --cell NAME               the base cell name
  --output FILE             the output file; &quot;.esp&quot; is added when it has another
                            extension; no blanks; its folder is made when missing
  --cells N                 horizontal cells, 1 to 99
  --levels N                vertical levels, 1 to 1000
  --start N                 start level, 0 to 9999
  --no-treasure, --treasure      turn treasure generation off or on
  --no-monsters, --monsters      turn monster generation off or on
  --no-clutter, --clutter        turn clutter generation off or on
  --no-twisty, --twisty          no twisty dungeon, or a twisty one
  --keep-temporary-files, --delete-temporary-files
                            leave the helper files in the output folder, or delete them
  --show hide|taskbar|show  how the generator and its batch file are shown
  --preset NAME             a preset&apos;s choices for what no option gives (the style too)
  --batch FILE              several runs: a line &quot;cell&lt;Tab&gt;output&quot; each, in place of
                            --cell and --output; a summary on standard output
  --overwrite               with --batch: output files that exist may be replaced
  --stop-on-failure         with --batch: a failed run ends the batch
  --show N                  runs: the Nth newest run whole, its output included
  --json                    runs: the records as the runs file stores them
  -h, --help                this text
  --version                 the program&apos;s version

What is not given comes from the last choices the window stored in the settings
file; the settings file is only read. Progress goes to standard error.
Ctrl+C stops the watching, as Abort does; the processes started go on.

Exit status: 0 the output file was made (with --batch: every one), 1 the run failed,
2 bad options or input (nothing written), 130 stopped by Ctrl+C, SIGINT or SIGTERM.
Without arguments the program opens its window.
</source>
        <extracomment>The rest of --help. The option names, the command &quot;styles&quot; and the values of --show stay as they are; keep the descriptions in one column, and the lines no longer than the longest English one.</extracomment>
        <translation>Crée un donjon avec le générateur d&apos;un style, comme le bouton « Générer », sans
fenêtre.
« styles » liste les styles de donjon du fichier de réglages, un nom par ligne ;
« presets » liste les préréglages du fichier de préréglages, un nom par ligne.
« runs » liste les exécutions enregistrées de la fenêtre et de generate, les plus
récentes d&apos;abord.

  --style NOM               le style de donjon, tel que le fichier de réglages le nomme
  --cell NOM                le nom de la cellule de base
  --output FICHIER          le fichier de sortie ; « .esp » est ajouté s&apos;il a une
                            autre extension ; pas d&apos;espaces ; son dossier est créé
                            s&apos;il manque
  --cells N                 cellules horizontales, de 1 à 99
  --levels N                niveaux verticaux, de 1 à 1000
  --start N                 niveau de départ, de 0 à 9999
  --no-treasure, --treasure      sans trésors, ou avec
  --no-monsters, --monsters      sans monstres, ou avec
  --no-clutter, --clutter        sans bric-à-brac, ou avec
  --no-twisty, --twisty          donjon non sinueux, ou sinueux
  --keep-temporary-files, --delete-temporary-files
                            laisser les fichiers auxiliaires dans le dossier de
                            sortie, ou les supprimer
  --show hide|taskbar|show  comment le générateur et son fichier batch s&apos;affichent
  --preset NOM              les choix d&apos;un préréglage pour ce qu&apos;aucune option ne
                            donne (le style aussi)
  --batch FICHIER           plusieurs exécutions : une ligne « cellule&lt;Tab&gt;sortie »
                            chacune, au lieu de --cell et --output ; un résumé
                            sur la sortie standard
  --overwrite               avec --batch : les fichiers de sortie existants
                            peuvent être remplacés
  --stop-on-failure         avec --batch : une exécution échouée arrête le lot
  --show N                  runs : la N-ième exécution la plus récente, en entier,
                            sortie comprise
  --json                    runs : les enregistrements tels que le fichier des
                            exécutions les stocke
  -h, --help                ce texte
  --version                 la version du programme

Ce qui n&apos;est pas indiqué vient des derniers choix que la fenêtre a enregistrés dans
le fichier de réglages ; ce fichier est seulement lu. La progression va sur la
sortie d&apos;erreur standard.
Ctrl+C arrête la surveillance, comme « Abandonner » ; les processus lancés
continuent.

Code de sortie : 0 le fichier de sortie a été créé (avec --batch : chacun),
1 l&apos;exécution a échoué, 2 options ou entrées incorrectes (rien n&apos;est écrit),
130 arrêté par Ctrl+C, SIGINT ou SIGTERM.
Sans arguments, le programme ouvre sa fenêtre.
</translation>
    </message>
    <message>
        <source>option --style is required: the preset %1 names no style</source>
        <translation>l&apos;option --style est obligatoire : le préréglage %1 n&apos;indique aucun style</translation>
    </message>
    <message>
        <source>options --cell and --output are required</source>
        <translation>les options --cell et --output sont obligatoires</translation>
    </message>
</context>
<context>
    <name>GenerationRun</name>
    <message>
        <source>Constructing command...</source>
        <translation>Construction de la commande...</translation>
    </message>
    <message>
        <source>Creating .TXT files...#%1</source>
        <extracomment>The status during the generator&apos;s work. The number of new .TXT files follows right behind the &quot;#&quot;: the command line prints a line for each new text up to it.</extracomment>
        <translation>Création des fichiers .TXT...#%1</translation>
    </message>
    <message>
        <source>Creating files...</source>
        <translation>Création des fichiers...</translation>
    </message>
    <message>
        <source>Error creating bat file</source>
        <translation>Erreur à la création du fichier batch</translation>
    </message>
    <message>
        <source>Creating .ESP files...#%1</source>
        <extracomment>As &quot;Creating .TXT files...#%1&quot;: the number follows right behind the &quot;#&quot;.</extracomment>
        <translation>Création des fichiers .ESP...#%1</translation>
    </message>
    <message>
        <source>Deleting temporary files...#%1</source>
        <extracomment>As &quot;Creating .TXT files...#%1&quot;: the number follows right behind the &quot;#&quot;.</extracomment>
        <translation>Suppression des fichiers temporaires...#%1</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Abandon en cours...</translation>
    </message>
</context>
<context>
    <name>IniWriteError</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
</context>
<context>
    <name>IoError</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d&apos;E/S %1</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: a part of its path is a file.</source>
        <translation>Le dossier %1 n&apos;existe pas : une partie de son chemin est un fichier.</translation>
    </message>
    <message>
        <source>This user may not open the folder %1: check its permissions and those of the folders above it.</source>
        <translation>Cet utilisateur n&apos;a pas le droit d&apos;ouvrir le dossier %1 : vérifiez ses droits et ceux des dossiers parents.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened: %2.</source>
        <translation>Le dossier %1 ne peut pas être ouvert : %2.</translation>
    </message>
    <message>
        <source>This user may not open the folder %1: check its permissions.</source>
        <translation>Cet utilisateur n&apos;a pas le droit d&apos;ouvrir le dossier %1 : vérifiez ses droits.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened (system error %2).</source>
        <translation>Le dossier %1 ne peut pas être ouvert (erreur système %2).</translation>
    </message>
</context>
<context>
    <name>LaunchError</name>
    <message>
        <source>gave the followingresult: %1</source>
        <translation>a donné le résultat suivant : %1</translation>
    </message>
    <message>
        <source>The generator program %1 is a folder, not a program.</source>
        <translation>Le programme générateur %1 est un dossier, pas un programme.</translation>
    </message>
    <message>
        <source>The batch file %1 is a folder, not a file.</source>
        <translation>Le fichier batch %1 est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>SIGHUP, hang-up</source>
        <translation>SIGHUP, raccrochage</translation>
    </message>
    <message>
        <source>SIGINT, interrupted</source>
        <translation>SIGINT, interrompu</translation>
    </message>
    <message>
        <source>SIGILL, illegal instruction</source>
        <translation>SIGILL, instruction illégale</translation>
    </message>
    <message>
        <source>SIGABRT, aborted</source>
        <translation>SIGABRT, abandonné</translation>
    </message>
    <message>
        <source>SIGBUS, bus error</source>
        <translation>SIGBUS, erreur de bus</translation>
    </message>
    <message>
        <source>SIGFPE, arithmetic error</source>
        <translation>SIGFPE, erreur arithmétique</translation>
    </message>
    <message>
        <source>SIGKILL, killed</source>
        <translation>SIGKILL, tué</translation>
    </message>
    <message>
        <source>SIGSEGV, a crash: invalid memory access</source>
        <translation>SIGSEGV, un plantage : accès mémoire invalide</translation>
    </message>
    <message>
        <source>SIGPIPE, broken pipe</source>
        <translation>SIGPIPE, tube brisé</translation>
    </message>
    <message>
        <source>SIGTERM, terminated</source>
        <translation>SIGTERM, terminé</translation>
    </message>
    <message>
        <source>It exited with status %1.</source>
        <translation>Il s&apos;est terminé avec le statut %1.</translation>
    </message>
    <message>
        <source>It exited with code %1.</source>
        <translation>Il s&apos;est terminé avec le code %1.</translation>
    </message>
    <message>
        <source>It was ended by signal %1.</source>
        <translation>Il a été arrêté par le signal %1.</translation>
    </message>
    <message>
        <source>It was ended by signal %1 (%2).</source>
        <translation>Il a été arrêté par le signal %1 (%2).</translation>
    </message>
    <message>
        <source>How it ended is not known.</source>
        <translation>On ne sait pas comment il s&apos;est terminé.</translation>
    </message>
    <message>
        <source>It wrote nothing to its standard output or error.</source>
        <translation>Il n&apos;a rien écrit sur sa sortie standard ni sur sa sortie d&apos;erreur.</translation>
    </message>
    <message>
        <source>The last lines it wrote:</source>
        <translation>Les dernières lignes qu&apos;il a écrites :</translation>
    </message>
    <message>
        <source>Executing command:</source>
        <translation>Exécution de la commande :</translation>
    </message>
    <message>
        <source>The generator program %1 was not found.</source>
        <translation>Le programme générateur %1 est introuvable.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found.</source>
        <translation>Le fichier batch %1 est introuvable.</translation>
    </message>
    <message>
        <source>The generator program %1 was not found: its folder does not exist.</source>
        <translation>Le programme générateur %1 est introuvable : son dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found: its folder does not exist.</source>
        <translation>Le fichier batch %1 est introuvable : son dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The generator program %1 was not found: the folder %2 does not exist.</source>
        <translation>Le programme générateur %1 est introuvable : le dossier %2 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found: the folder %2 does not exist.</source>
        <translation>Le fichier batch %1 est introuvable : le dossier %2 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>There was not enough memory to start the generator program %1.</source>
        <translation>La mémoire était insuffisante pour lancer le programme générateur %1.</translation>
    </message>
    <message>
        <source>There was not enough memory to start the batch file %1.</source>
        <translation>La mémoire était insuffisante pour lancer le fichier batch %1.</translation>
    </message>
    <message>
        <source>The system could not start the generator program %1.</source>
        <translation>Le système n&apos;a pas pu lancer le programme générateur %1.</translation>
    </message>
    <message>
        <source>The system could not start the batch file %1.</source>
        <translation>Le système n&apos;a pas pu lancer le fichier batch %1.</translation>
    </message>
    <message>
        <source>The generator program %1 ended without writing its batch file %2 or its list file %3.</source>
        <translation>Le programme générateur %1 s&apos;est terminé sans écrire son fichier batch %2 ni son fichier liste %3.</translation>
    </message>
    <message>
        <source>The batch file %1 ended without making the output file %2.</source>
        <translation>Le fichier batch %1 s&apos;est terminé sans créer le fichier de sortie %2.</translation>
    </message>
</context>
<context>
    <name>OutputName</name>
    <message>
        <source>please enter a valid filename.</source>
        <translation>veuillez saisir un nom de fichier valide.</translation>
    </message>
    <message>
        <source>The filename you selected (%1) contains spaces.</source>
        <translation>Le nom de fichier choisi (%1) contient des espaces.</translation>
    </message>
    <message>
        <source>Underlying programs cannot cope with spaces in the filename or directory name,</source>
        <translation>Les programmes sous-jacents ne supportent pas les espaces dans le nom du fichier ou du dossier,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) is the name of a device.</source>
        <translation>Le nom de fichier choisi (%1) est le nom d&apos;un périphérique.</translation>
    </message>
    <message>
        <source>Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, for devices,</source>
        <translation>Windows réserve CON, PRN, AUX, NUL, COM1 à COM9 et LPT1 à LPT9, avec toute extension, aux périphériques,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) has no name before its extension.</source>
        <translation>Le nom de fichier choisi (%1) n&apos;a pas de nom avant son extension.</translation>
    </message>
    <message>
        <source>The generator names the dungeon&apos;s files after the output file&apos;s name,</source>
        <translation>Le générateur nomme les fichiers du donjon d&apos;après le nom du fichier de sortie,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) is longer than the system allows.</source>
        <translation>Le nom de fichier choisi (%1) est plus long que le système ne le permet.</translation>
    </message>
    <message>
        <source>The system limits the length of a path and of each name in it,</source>
        <translation>Le système limite la longueur d&apos;un chemin et de chacun des noms qu&apos;il contient,</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>cannot read the presets file %1</source>
        <translation>impossible de lire le fichier de préréglages %1</translation>
    </message>
    <message>
        <source>no preset &apos;%1&apos; in %2 (it has no presets)</source>
        <translation>pas de préréglage « %1 » dans %2 (il ne contient aucun préréglage)</translation>
    </message>
    <message>
        <source>no preset &apos;%1&apos; in %2 (its presets: %3)</source>
        <translation>pas de préréglage « %1 » dans %2 (ses préréglages : %3)</translation>
    </message>
    <message>
        <source>the preset &apos;%1&apos; holds %2=%3, which cannot be used</source>
        <translation>le préréglage « %1 » contient %2=%3, qui est inutilisable</translation>
    </message>
    <message>
        <source>the dungeon style &apos;%1&apos; of the preset &apos;%2&apos; no longer exists in %3</source>
        <translation>le style de donjon « %1 » du préréglage « %2 » n&apos;existe plus dans %3</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu « %1 »</translation>
    </message>
    <message>
        <source>Try &apos;%1 presets --help&apos;.</source>
        <translation>Essayez « %1 presets --help ».</translation>
    </message>
</context>
<context>
    <name>RunText</name>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>no</source>
        <translation>non</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Output file size</source>
        <translation>Taille du fichier de sortie</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>Ended in phase</source>
        <translation>Terminée à la phase</translation>
    </message>
    <message>
        <source>Launch code</source>
        <translation>Code de lancement</translation>
    </message>
    <message>
        <source>Launch failure</source>
        <translation>Échec du lancement</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>Version du programme</translation>
    </message>
    <message>
        <source>Started from</source>
        <translation>Lancée depuis</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Base cell name</source>
        <translation>Cellule de base</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Fichier de sortie</translation>
    </message>
    <message>
        <source>Horizontal cells</source>
        <translation>Cellules horizontales</translation>
    </message>
    <message>
        <source>Vertical levels</source>
        <translation>Niveaux verticaux</translation>
    </message>
    <message>
        <source>Start level</source>
        <translation>Niveau initial</translation>
    </message>
    <message>
        <source>Turn off treasure generation</source>
        <translation>Pas de trésors</translation>
    </message>
    <message>
        <source>Turn off monster generation</source>
        <translation>Pas de monstres</translation>
    </message>
    <message>
        <source>Turn off clutter generation</source>
        <translation>Pas de bric-à-brac</translation>
    </message>
    <message>
        <source>No twisty dungeon</source>
        <translation>Pas de donjon sinueux</translation>
    </message>
    <message>
        <source>Delete temporary files</source>
        <translation>Supprimer les temporaires</translation>
    </message>
    <message>
        <source>Show processes</source>
        <translation>Afficher les processus</translation>
    </message>
    <message>
        <source>Generator command</source>
        <translation>Commande du générateur</translation>
    </message>
    <message>
        <source>Batch file command</source>
        <translation>Commande du fichier batch</translation>
    </message>
    <message>
        <source>Batch file as started</source>
        <translation>Fichier batch tel que lancé</translation>
    </message>
    <message>
        <source>its end cut off</source>
        <translation>fin tronquée</translation>
    </message>
    <message>
        <source>Generator output</source>
        <translation>Sortie du générateur</translation>
    </message>
    <message>
        <source>Batch file output</source>
        <translation>Sortie du fichier batch</translation>
    </message>
    <message>
        <source>not captured (shown processes, or not started)</source>
        <translation>non capturée (processus affichés, ou non lancés)</translation>
    </message>
    <message>
        <source>the first %1 bytes left out</source>
        <translation>les %1 premiers octets omis</translation>
    </message>
</context>
<context>
    <name>RunsCommand</name>
    <message>
        <source>dungeon-generator: runs are not being recorded: %1: %2
</source>
        <translation>dungeon-generator : les exécutions ne sont pas enregistrées : %1 : %2
</translation>
    </message>
    <message>
        <source>dungeon-generator: cannot read the runs file %1: %2
</source>
        <translation>dungeon-generator : impossible de lire le fichier des exécutions %1 : %2
</translation>
    </message>
    <message>
        <source>dungeon-generator: %1 line(s) of %2 are no run&apos;s record and were passed over
</source>
        <translation>dungeon-generator : %1 ligne(s) de %2 ne sont pas des enregistrements d&apos;exécution et ont été ignorées
</translation>
    </message>
    <message>
        <source>dungeon-generator: there is no run %1 (%2 recorded)
</source>
        <translation>dungeon-generator : il n&apos;y a pas d&apos;exécution %1 (%2 enregistrée(s))
</translation>
    </message>
    <message>
        <source>dungeon-generator: no runs recorded yet in %1
</source>
        <translation>dungeon-generator : aucune exécution enregistrée pour l&apos;instant dans %1
</translation>
    </message>
    <message>
        <source>--show needs the number of a run: 1 for the newest</source>
        <translation>--show attend le numéro d&apos;une exécution : 1 pour la plus récente</translation>
    </message>
</context>
<context>
    <name>StartFailure</name>
    <message>
        <source>Wine is needed to run a Windows generator. Install Wine (the Debian package &quot;wine&quot;) or set WINE to the Wine program.</source>
        <translation>Wine est nécessaire pour lancer un générateur Windows. Installez Wine (le paquet Debian « wine ») ou donnez à WINE le chemin du programme Wine.</translation>
    </message>
    <message>
        <source>The generator program %1 is not executable: run chmod +x %2</source>
        <translation>Le programme générateur %1 n&apos;est pas exécutable : lancez chmod +x %2</translation>
    </message>
    <message>
        <source>The generator program %1 may not be run by this user: check the permissions of the file and of its folders.</source>
        <translation>Cet utilisateur n&apos;a pas le droit de lancer le programme générateur %1 : vérifiez les droits du fichier et de ses dossiers.</translation>
    </message>
    <message>
        <source>The batch file %1 may not be read by this user: check the permissions of the file and of its folders.</source>
        <translation>Cet utilisateur n&apos;a pas le droit de lire le fichier batch %1 : vérifiez les droits du fichier et de ses dossiers.</translation>
    </message>
    <message>
        <source>The generator program %1 is not in a form this system can run: a script needs a first line such as #!/bin/sh, a program must be built for this system.</source>
        <translation>Le programme générateur %1 n&apos;est pas sous une forme que ce système peut exécuter : un script doit commencer par une ligne telle que #!/bin/sh, un programme doit être compilé pour ce système.</translation>
    </message>
    <message>
        <source>The batch file %1 is not in a form this system can run: a script needs a first line such as #!/bin/sh, a program must be built for this system.</source>
        <translation>Le fichier batch %1 n&apos;est pas sous une forme que ce système peut exécuter : un script doit commencer par une ligne telle que #!/bin/sh, un programme doit être compilé pour ce système.</translation>
    </message>
    <message>
        <source>Access to the generator program %1 was denied.</source>
        <translation>L&apos;accès au programme générateur %1 a été refusé.</translation>
    </message>
    <message>
        <source>Access to the batch file %1 was denied.</source>
        <translation>L&apos;accès au fichier batch %1 a été refusé.</translation>
    </message>
    <message>
        <source>The generator program %1 is not a program that Windows can run.</source>
        <translation>Le programme générateur %1 n&apos;est pas un programme que Windows peut exécuter.</translation>
    </message>
    <message>
        <source>The batch file %1 is not a program that Windows can run.</source>
        <translation>Le fichier batch %1 n&apos;est pas un programme que Windows peut exécuter.</translation>
    </message>
</context>
<context>
    <name>TfrmConfig</name>
    <message>
        <source>Configure supported dungeon styles</source>
        <translation>Configurer les styles de donjon pris en charge</translation>
    </message>
    <message>
        <source>Dungeon style</source>
        <translation>Style de donjon</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Nom du programme</translation>
    </message>
    <message>
        <source>Inifile name</source>
        <translation>Nom du fichier ini</translation>
    </message>
    <message>
        <source>Dungeon styles</source>
        <translation>Styles de donjon</translation>
    </message>
</context>
<context>
    <name>TfrmInifiles</name>
    <message>
        <source>Edititng infile</source>
        <translation>Modification du fichier ini</translation>
    </message>
    <message>
        <source>Style inifile editor</source>
        <translation>Éditeur des fichiers ini de style</translation>
    </message>
    <message>
        <source>Inifile text</source>
        <translation>Texte du fichier ini</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Dungeon Generator</source>
        <translation>Dungeon Generator</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Generate dungeon</source>
        <translation>Générer le donjon</translation>
    </message>
    <message>
        <source>Abort!</source>
        <translation>Abandonner !</translation>
    </message>
    <message>
        <source>Configure supported dungeon styles</source>
        <translation>Configurer les styles de donjon pris en charge</translation>
    </message>
    <message>
        <source>Edit selected dungeon inifile</source>
        <translation>Modifier le fichier ini du style de donjon choisi</translation>
    </message>
    <message>
        <source>Dungeon style</source>
        <translation>Style de donjon</translation>
    </message>
    <message>
        <source>Dungeon styles</source>
        <translation>Styles de donjon</translation>
    </message>
    <message>
        <source>Switches</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>turn off treasure generation</source>
        <translation>pas de trésors</translation>
    </message>
    <message>
        <source>turn off monster generation</source>
        <translation>pas de monstres</translation>
    </message>
    <message>
        <source>turn off clutter generation</source>
        <translation>pas de bric-à-brac</translation>
    </message>
    <message>
        <source>no twisty dungeon</source>
        <translation>pas de donjon sinueux</translation>
    </message>
    <message>
        <source>Base cell name :</source>
        <translation>Cellule de base :</translation>
    </message>
    <message>
        <source>Ouput file name: </source>
        <translation>Fichier de sortie :</translation>
    </message>
    <message>
        <source>Enter file name</source>
        <translation>Saisir le nom du fichier</translation>
    </message>
    <message>
        <source>Choose file name</source>
        <translation>Choisir le nom du fichier</translation>
    </message>
    <message>
        <source>Horizontal cells # </source>
        <translation>Cellules horiz. #</translation>
    </message>
    <message>
        <source>Vertical levels #</source>
        <translation>Niveaux vert. #</translation>
    </message>
    <message>
        <source>Start level at #</source>
        <translation>Niveau initial #</translation>
    </message>
    <message>
        <source>Delete temporary files</source>
        <translation>Supprimer les temporaires</translation>
    </message>
    <message>
        <source>Show batch processes</source>
        <translation>Afficher les processus batch</translation>
    </message>
    <message>
        <source>do not show batch processes</source>
        <translation>masquer les processus batch</translation>
    </message>
    <message>
        <source>show processes on taskbar</source>
        <translation>dans la barre des tâches</translation>
    </message>
    <message>
        <source>show batch processes</source>
        <translation>afficher les processus batch</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Abandon en cours...</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Nom du programme</translation>
    </message>
    <message>
        <source>Inifile name</source>
        <translation>Nom du fichier ini</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d&apos;ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Cannot edit file %1: unknown text encoding</source>
        <translation>Impossible de modifier le fichier %1 : codage du texte inconnu</translation>
    </message>
    <message>
        <source>Editing %1</source>
        <translation>Modification de %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
    <message>
        <source>Several runs are going. Abort them and close the program?</source>
        <translation>Plusieurs exécutions sont en cours. Les abandonner et fermer le programme ?</translation>
    </message>
    <message>
        <source>Run %1 of %2</source>
        <translation>Exécution %1 sur %2</translation>
    </message>
    <message>
        <source>A run is going: start the list once it has ended.</source>
        <translation>Une exécution est en cours : lancez la liste une fois qu&apos;elle sera terminée.</translation>
    </message>
    <message>
        <source>Choose a dungeon style in the main window first.</source>
        <translation>Choisissez d&apos;abord un style de donjon dans la fenêtre principale.</translation>
    </message>
    <message>
        <source>A run is going: presets can be applied once it has ended.</source>
        <translation>Une exécution est en cours : les préréglages pourront être appliqués une fois qu&apos;elle sera terminée.</translation>
    </message>
    <message>
        <source>The dungeon style &quot;%1&quot; of this preset no longer exists: nothing was changed.</source>
        <translation>Le style de donjon « %1 » de ce préréglage n&apos;existe plus : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The preset&apos;s value %1=%2 cannot be used: nothing was changed.</source>
        <translation>La valeur %1=%2 du préréglage est inutilisable : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The preset&apos;s number %1 cannot be typed into the field &quot;%2&quot;: nothing was changed.</source>
        <translation>Le nombre %1 du préréglage ne peut pas être saisi dans le champ « %2 » : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>A run is in progress: its choices stay until it has ended.</source>
        <translation>Une exécution est en cours : ses choix restent jusqu&apos;à ce qu&apos;elle soit terminée.</translation>
    </message>
    <message>
        <source>The dungeon style &quot;%1&quot; no longer exists: nothing was changed.</source>
        <translation>Le style de donjon « %1 » n&apos;existe plus : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The run has no output file: nothing was changed.</source>
        <translation>L&apos;exécution n&apos;a pas de fichier de sortie : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be typed into the field &quot;%2&quot;: nothing was changed.</source>
        <translation>« %1 » ne peut pas être saisi dans le champ « %2 » : rien n&apos;a été modifié.</translation>
    </message>
</context>
<context>
    <name>TfrmOvrin</name>
    <message>
        <source>an OVRIN program</source>
        <translation>un programme OVRIN</translation>
    </message>
    <message>
        <source>Dungeon Generator, version %1</source>
        <translation>Dungeon Generator, version %1</translation>
    </message>
</context>
<context>
    <name>UserProgramFolder</name>
    <message>
        <source>Cannot create folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>Cannot read folder %1</source>
        <translation>Impossible de lire le dossier %1</translation>
    </message>
    <message>
        <source>Cannot link %1 to %2</source>
        <translation>Impossible de lier %1 à %2</translation>
    </message>
    <message>
        <source>Cannot copy %1 to %2</source>
        <translation>Impossible de copier %1 vers %2</translation>
    </message>
    <message>
        <source>Cannot remove broken link %1</source>
        <translation>Impossible de supprimer le lien cassé %1</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Impossible d’écrire %1</translation>
    </message>
</context>
<context>
    <name>dg::BatchWindow</name>
    <message>
        <source>Generate several</source>
        <translation>Générer plusieurs</translation>
    </message>
    <message>
        <source>R&amp;uns (base cell name, output file):</source>
        <translation>Exéc&amp;utions (cellule de base, fichier de sortie) :</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Exécutions</translation>
    </message>
    <message>
        <source>Base cell name</source>
        <translation>Cellule de base</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Fichier de sortie</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>&amp;Add row</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Ajouter une ligne</translation>
    </message>
    <message>
        <source>Add an empty row (Alt+A)</source>
        <translation>Ajouter une ligne vide (Alt+A)</translation>
    </message>
    <message>
        <source>Re&amp;move rows</source>
        <translation>Suppri&amp;mer</translation>
    </message>
    <message>
        <source>Remove rows</source>
        <translation>Supprimer les lignes</translation>
    </message>
    <message>
        <source>Remove the selected rows (Alt+M, or Delete in the list)</source>
        <translation>Supprimer les lignes choisies (Alt+M, ou Suppr dans la liste)</translation>
    </message>
    <message>
        <source>C&amp;lear list</source>
        <translation>Vider &amp;la liste</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Remove every row (Alt+L)</source>
        <translation>Supprimer toutes les lignes (Alt+L)</translation>
    </message>
    <message>
        <source>&amp;Paste lines</source>
        <translation>&amp;Coller des lignes</translation>
    </message>
    <message>
        <source>Paste lines</source>
        <translation>Coller des lignes</translation>
    </message>
    <message>
        <source>Add a row for each line &quot;cell&lt;Tab&gt;output&quot; of the clipboard (Alt+P, or Ctrl+V in the list)</source>
        <translation>Ajouter une ligne pour chaque ligne « cellule&lt;Tab&gt;sortie » du presse-papiers (Alt+C, ou Ctrl+V dans la liste)</translation>
    </message>
    <message>
        <source>Numbered rows</source>
        <translation>Lignes numérotées</translation>
    </message>
    <message>
        <source>Base &amp;name:</source>
        <translation>&amp;Nom de base :</translation>
    </message>
    <message>
        <source>Base name for numbered rows</source>
        <translation>Nom de base des lignes numérotées</translation>
    </message>
    <message>
        <source>&amp;First number:</source>
        <translation>&amp;Premier numéro :</translation>
    </message>
    <message>
        <source>First number</source>
        <translation>Premier numéro</translation>
    </message>
    <message>
        <source>C&amp;ount:</source>
        <translation>N&amp;ombre :</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Make numbered &amp;rows</source>
        <translation>C&amp;réer les lignes numérotées</translation>
    </message>
    <message>
        <source>Make numbered rows</source>
        <translation>Créer les lignes numérotées</translation>
    </message>
    <message>
        <source>Add rows Name01, Name02... with output files beside the main window&apos;s output file (Alt+R)</source>
        <translation>Ajouter les lignes Nom01, Nom02... avec des fichiers de sortie à côté de celui de la fenêtre principale (Alt+R)</translation>
    </message>
    <message>
        <source>Stop the batch when a run &amp;fails</source>
        <translation>Arrêter le lot &amp;si une exécution échoue</translation>
    </message>
    <message>
        <source>Stop the batch when a run fails</source>
        <translation>Arrêter le lot si une exécution échoue</translation>
    </message>
    <message>
        <source>&amp;Generate all</source>
        <translation>Tout &amp;générer</translation>
    </message>
    <message>
        <source>Generate all</source>
        <translation>Tout générer</translation>
    </message>
    <message>
        <source>Check the list, then run every row (Alt+G)</source>
        <translation>Vérifier la liste, puis exécuter chaque ligne (Alt+G)</translation>
    </message>
    <message>
        <source>S&amp;top after this run</source>
        <translation>Arrê&amp;ter après cette exécution</translation>
    </message>
    <message>
        <source>Stop after this run</source>
        <translation>Arrêter après cette exécution</translation>
    </message>
    <message>
        <source>Let the current run finish and start no further one (Alt+T)</source>
        <translation>Laisser finir l&apos;exécution en cours et n&apos;en lancer aucune autre (Alt+T)</translation>
    </message>
    <message>
        <source>A&amp;bort</source>
        <translation>A&amp;bandonner</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>End the current run&apos;s watching and the batch (Esc, Alt+B)</source>
        <translation>Cesser de surveiller l&apos;exécution en cours et arrêter le lot (Échap, Alt+B)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close this window (Esc)</source>
        <translation>Fermer cette fenêtre (Échap)</translation>
    </message>
    <message>
        <source>Batch progress</source>
        <translation>Progression du lot</translation>
    </message>
    <message>
        <source>Run %v of %m</source>
        <translation>Exécution %v sur %m</translation>
    </message>
    <message>
        <source>Batch status</source>
        <translation>État du lot</translation>
    </message>
    <message>
        <source>Batch summary</source>
        <translation>Résumé du lot</translation>
    </message>
    <message numerus="yes">
        <source>Remove all %n rows of the list?</source>
        <translation>
            <numerusform>Supprimer %n ligne de la liste ?</numerusform>
            <numerusform>Supprimer les %n lignes de la liste ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... et %n autre.</numerusform>
            <numerusform>... et %n autres.</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1: no tab between the base cell name and the output file.</source>
        <translation>Ligne %1 : pas de tabulation entre le nom de la cellule de base et le fichier de sortie.</translation>
    </message>
    <message>
        <source>Line %1: more than two columns.</source>
        <translation>Ligne %1 : plus de deux colonnes.</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) made no row:</source>
        <translation>
            <numerusform>%n ligne n&apos;a pas pu être ajoutée :</numerusform>
            <numerusform>%n lignes n&apos;ont pas pu être ajoutées :</numerusform>
        </translation>
    </message>
    <message>
        <source>Type the base name of the numbered rows.</source>
        <translation>Saisissez le nom de base des lignes numérotées.</translation>
    </message>
    <message>
        <source>Choose an output file in the main window first: the numbered rows&apos; files go beside it.</source>
        <translation>Choisissez d&apos;abord un fichier de sortie dans la fenêtre principale : les fichiers des lignes numérotées vont à côté.</translation>
    </message>
    <message>
        <source>The list has no rows.</source>
        <translation>La liste ne contient aucune ligne.</translation>
    </message>
    <message>
        <source>Row %1: the base cell name is empty.</source>
        <translation>Ligne %1 : le nom de la cellule de base est vide.</translation>
    </message>
    <message>
        <source>Row %1: the output file is empty.</source>
        <translation>Ligne %1 : le fichier de sortie est vide.</translation>
    </message>
    <message>
        <source>Row %1: the output file %2 is not a full path.</source>
        <translation>Ligne %1 : le fichier de sortie %2 n&apos;est pas un chemin complet.</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>Row %1: writes the same output file as row %2.</source>
        <translation>Ligne %1 : écrit le même fichier de sortie que la ligne %2.</translation>
    </message>
    <message>
        <source>Row %1: %2 exists already.</source>
        <translation>Ligne %1 : %2 existe déjà.</translation>
    </message>
    <message>
        <source>Nothing was run. Mend these rows first:</source>
        <translation>Rien n&apos;a été exécuté. Corrigez d&apos;abord ces lignes :</translation>
    </message>
    <message>
        <source>These output files exist already and will be replaced:</source>
        <translation>Ces fichiers de sortie existent déjà et seront remplacés :</translation>
    </message>
    <message>
        <source>Generate all the same?</source>
        <translation>Tout générer quand même ?</translation>
    </message>
    <message>
        <source>%1 of %2 made</source>
        <translation>%1 sur %2 réussie(s)</translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n échouée</numerusform>
            <numerusform>%n échouées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n aborted</source>
        <translation>
            <numerusform>%n abandonnée</numerusform>
            <numerusform>%n abandonnées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not started</source>
        <translation>
            <numerusform>%n non lancée</numerusform>
            <numerusform>%n non lancées</numerusform>
        </translation>
    </message>
    <message>
        <source>Finished: %1</source>
        <translation>Terminé : %1</translation>
    </message>
    <message>
        <source>Run %1 of %2: %3</source>
        <translation>Exécution %1 sur %2 : %3</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en cours</translation>
    </message>
    <message>
        <source>made</source>
        <translation>réussie</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>échouée : %1</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abandonnée</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>non lancée</translation>
    </message>
    <message>
        <source>(stopping after this run)</source>
        <translation>(arrêt après cette exécution)</translation>
    </message>
    <message>
        <source>Runs are going. Abort them?</source>
        <translation>Des exécutions sont en cours. Les abandonner ?</translation>
    </message>
</context>
<context>
    <name>dg::PresetsWindow</name>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>&amp;Presets:</source>
        <translation>&amp;Préréglages :</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Nom du préréglage</translation>
    </message>
    <message>
        <source>&amp;Save current choices</source>
        <translation>&amp;Enregistrer les choix actuels</translation>
    </message>
    <message>
        <source>Save current choices</source>
        <translation>Enregistrer les choix actuels</translation>
    </message>
    <message>
        <source>Save the main window&apos;s choices under the name (Alt+S, or Enter in the name)</source>
        <translation>Enregistrer les choix de la fenêtre principale sous ce nom (Alt+E, ou Entrée dans le nom)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Set the main window&apos;s choices to the selected preset (Alt+A, or Enter in the list)</source>
        <translation>Appliquer le préréglage choisi aux choix de la fenêtre principale (Alt+A, ou Entrée dans la liste)</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Renommer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Give the selected preset the name typed (Alt+R)</source>
        <translation>Donner au préréglage choisi le nom saisi (Alt+R)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete the selected preset (Alt+D, or Delete in the list)</source>
        <translation>Supprimer le préréglage choisi (Alt+S, ou Suppr dans la liste)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close this window (Esc)</source>
        <translation>Fermer cette fenêtre (Échap)</translation>
    </message>
    <message>
        <source>Presets status</source>
        <translation>État des préréglages</translation>
    </message>
    <message>
        <source>The presets file %1 cannot be read.</source>
        <translation>Le fichier de préréglages %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Type a name for the preset.</source>
        <translation>Saisissez un nom pour le préréglage.</translation>
    </message>
    <message>
        <source>A preset&apos;s name must be one line without tabs or other control characters.</source>
        <translation>Le nom d&apos;un préréglage doit tenir sur une ligne, sans tabulations ni autres caractères de contrôle.</translation>
    </message>
    <message>
        <source>A preset&apos;s name must be text.</source>
        <translation>Le nom d&apos;un préréglage doit être du texte.</translation>
    </message>
    <message>
        <source>A preset&apos;s name may be at most %1 bytes long.</source>
        <translation>Le nom d&apos;un préréglage ne peut pas dépasser %1 octets.</translation>
    </message>
    <message>
        <source>Replace the preset &quot;%1&quot; with the current choices?</source>
        <translation>Remplacer le préréglage « %1 » par les choix actuels ?</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>The presets file cannot hold the name &quot;%1&quot; as it is.</source>
        <translation>Le fichier de préréglages ne peut pas contenir le nom « %1 » tel quel.</translation>
    </message>
    <message>
        <source>Saved the current choices as &quot;%1&quot;.</source>
        <translation>Choix actuels enregistrés sous « %1 ».</translation>
    </message>
    <message>
        <source>A run is going: presets can be applied once it has ended.</source>
        <translation>Une exécution est en cours : les préréglages pourront être appliqués une fois qu&apos;elle sera terminée.</translation>
    </message>
    <message>
        <source>The preset &quot;%1&quot; is no longer in the presets file.</source>
        <translation>Le préréglage « %1 » n&apos;est plus dans le fichier de préréglages.</translation>
    </message>
    <message>
        <source>Applied the preset &quot;%1&quot;.</source>
        <translation>Préréglage « %1 » appliqué.</translation>
    </message>
    <message>
        <source>There is a preset &quot;%1&quot; already: delete it first, or choose another name.</source>
        <translation>Il existe déjà un préréglage « %1 » : supprimez-le d&apos;abord, ou choisissez un autre nom.</translation>
    </message>
    <message>
        <source>The preset &quot;%1&quot; could not be renamed to &quot;%2&quot;.</source>
        <translation>Le préréglage « %1 » n&apos;a pas pu être renommé en « %2 ».</translation>
    </message>
    <message>
        <source>Renamed the preset &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Préréglage « %1 » renommé en « %2 ».</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Supprimer le préréglage « %1 » ?</translation>
    </message>
    <message>
        <source>Deleted the preset &quot;%1&quot;.</source>
        <translation>Préréglage « %1 » supprimé.</translation>
    </message>
</context>
<context>
    <name>dg::RunsWindow</name>
    <message>
        <source>made</source>
        <translation>réussie</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échouée</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>non lancée</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abandonnée</translation>
    </message>
    <message>
        <source>running</source>
        <translation>en cours</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Exécutions</translation>
    </message>
    <message>
        <source>Every recorded run of the program, newest first</source>
        <translation>Toutes les exécutions enregistrées du programme, les plus récentes d&apos;abord</translation>
    </message>
    <message>
        <source>Runs, newest first</source>
        <translation>Exécutions, les plus récentes d&apos;abord</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Base cell name</source>
        <translation>Cellule de base</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Fichier de sortie</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Details of the selected run</source>
        <translation>Détails de l&apos;exécution choisie</translation>
    </message>
    <message>
        <source>&amp;Use these choices</source>
        <translation>&amp;Reprendre ces choix</translation>
    </message>
    <message>
        <source>Sets the main window&apos;s style, fields, switches and show mode to this run&apos;s (Alt+U)</source>
        <translation>Donne à la fenêtre principale le style, les champs, les options et le mode d&apos;affichage de cette exécution (Alt+R)</translation>
    </message>
    <message>
        <source>&amp;Open output folder</source>
        <translation>&amp;Ouvrir le dossier de sortie</translation>
    </message>
    <message>
        <source>Opens this run&apos;s output folder in the file manager (Alt+O)</source>
        <translation>Ouvre le dossier de sortie de cette exécution dans le gestionnaire de fichiers (Alt+O)</translation>
    </message>
    <message>
        <source>Copy command &amp;line</source>
        <translation>Copier la &amp;ligne de commande</translation>
    </message>
    <message>
        <source>Copies the command line that repeats this run (Alt+L)</source>
        <translation>Copie la ligne de commande qui répète cette exécution (Alt+L)</translation>
    </message>
    <message>
        <source>Copy &amp;generator command</source>
        <translation>Copier la commande du &amp;générateur</translation>
    </message>
    <message>
        <source>Copies the generator&apos;s command line as this run started it (Alt+G)</source>
        <translation>Copie la ligne de commande du générateur telle que cette exécution l&apos;a lancée (Alt+G)</translation>
    </message>
    <message>
        <source>Runs are not being recorded: %1 cannot be written (%2).</source>
        <translation>Les exécutions ne sont pas enregistrées : %1 ne peut pas être écrit (%2).</translation>
    </message>
    <message>
        <source>The runs file %1 cannot be read (%2).</source>
        <translation>Le fichier des exécutions %1 ne peut pas être lu (%2).</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) of the runs file are no run&apos;s record and are left out.</source>
        <translation>
            <numerusform>%n ligne du fichier des exécutions n&apos;est pas un enregistrement d&apos;exécution et est ignorée.</numerusform>
            <numerusform>%n lignes du fichier des exécutions ne sont pas des enregistrements d&apos;exécution et sont ignorées.</numerusform>
        </translation>
    </message>
    <message>
        <source>The output folder %1 does not exist.</source>
        <translation>Le dossier de sortie %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The output folder %1 could not be opened.</source>
        <translation>Le dossier de sortie %1 n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>This run&apos;s choices hold a line break or another control character, which the command interpreter cannot take: there is no command line for it.</source>
        <translation>Les choix de cette exécution contiennent un saut de ligne ou un autre caractère de contrôle, que l&apos;interpréteur de commandes ne peut pas accepter : il n&apos;y a pas de ligne de commande pour elle.</translation>
    </message>
</context>
<context>
    <name>dg::ToolDialog</name>
    <message>
        <source>Commands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
</context>
<context>
    <name>dg::cli</name>
    <message>
        <source>%n line(s) of the list file make no run:</source>
        <translation>%n ligne(s) du fichier liste ne donnent aucune exécution :</translation>
    </message>
    <message>
        <source>line %1: no tab between the base cell name and the output file</source>
        <translation>ligne %1 : pas de tabulation entre le nom de la cellule de base et le fichier de sortie</translation>
    </message>
    <message>
        <source>line %1: more than two columns</source>
        <translation>ligne %1 : plus de deux colonnes</translation>
    </message>
    <message>
        <source>... and %n more</source>
        <translation>... et %n autre(s)</translation>
    </message>
    <message>
        <source>the list file holds no runs</source>
        <translation>le fichier liste ne contient aucune exécution</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>the list file&apos;s runs cannot go as they are:</source>
        <translation>les exécutions du fichier liste ne peuvent pas être lancées telles quelles :</translation>
    </message>
    <message>
        <source>line %1: writes %2, as line %3 does</source>
        <translation>ligne %1 : écrit %2, comme la ligne %3</translation>
    </message>
    <message>
        <source>line %1: %2 exists already (--overwrite replaces it)</source>
        <translation>ligne %1 : %2 existe déjà (--overwrite le remplace)</translation>
    </message>
    <message>
        <source>line %1: %2 cannot be written</source>
        <translation>ligne %1 : %2 ne peut pas être écrit</translation>
    </message>
</context>
<context>
    <name>std</name>
    <message>
        <source>made</source>
        <translation>réussie</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échouée</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abandonnée</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>non lancée</translation>
    </message>
    <message>
        <source>%1 of %2 made</source>
        <translation>%1 sur %2 réussie(s)</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>%n échouée(s)</translation>
    </message>
    <message>
        <source>%n aborted</source>
        <translation>%n abandonnée(s)</translation>
    </message>
    <message>
        <source>%n not started</source>
        <translation>%n non lancée(s)</translation>
    </message>
</context>
</TS>
